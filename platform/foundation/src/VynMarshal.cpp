/*
 * Serialises length-prefixed blocks and bare shorts into a byte vector, low byte first whatever
 * the machine's own order. Writes append at the end while reads advance a separate position, and
 * values must be read in the order and kinds they were written. A failed read sets a flag that
 * makes later reads fail until Rewind.
 */
#include "VynMarshal.h"

#include <climits>
#include <cstring>

namespace {
constexpr std::size_t kPrefixSize = 4;
constexpr std::size_t kShortSize = 2;
} // namespace

VynMarshal::VynMarshal(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

void VynMarshal::AppendLittleEndian(std::uint32_t value, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        _bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::uint32_t VynMarshal::PeekLittleEndian(std::size_t size) const {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value |= static_cast<std::uint32_t>(_bytes[_readPosition + i]) << (8 * i);
    return value;
}

std::size_t VynMarshal::Remaining() const { return _bytes.size() - _readPosition; }

int VynMarshal::Fail() {
    _failed = 1;
    return -1;
}

// A zero length writes just the prefix, even for a null pointer; invalid arguments write nothing.
void VynMarshal::Write(const void* bytes, int length) {
    if (length < 0 || (!bytes && length > 0)) return;
    AppendLittleEndian(static_cast<std::uint32_t>(length), kPrefixSize);
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    _bytes.insert(_bytes.end(), first, first + length);
}

// Leaves the read position alone, so a caller can size its buffer before Read.
int VynMarshal::ReadNextLength() {
    if (_failed || Remaining() < kPrefixSize) return Fail();
    const std::uint32_t length = PeekLittleEndian(kPrefixSize);
    // The subtraction can't wrap, as the prefix is known to be there.
    if (length > Remaining() - kPrefixSize || length > INT_MAX) return Fail();
    return static_cast<int>(length);
}

int VynMarshal::Read(void* buffer, int length) {
    const int blockLength = ReadNextLength();
    if (blockLength < 0) return -1;
    // A block too large for the buffer isn't consumed.
    if (blockLength > length || (!buffer && blockLength > 0)) return Fail();
    _readPosition += kPrefixSize;
    if (blockLength > 0) std::memcpy(buffer, _bytes.data() + _readPosition, blockLength);
    _readPosition += blockLength;
    return blockLength;
}

VynMarshal& VynMarshal::operator<<(short value) {
    // -2 is stored as FE FF, and the cast back to short in the reader restores the sign.
    AppendLittleEndian(static_cast<std::uint16_t>(value), kShortSize);
    return *this;
}

VynMarshal& VynMarshal::operator>>(short& value) {
    if (_failed || Remaining() < kShortSize) {
        Fail();
        return *this;
    }
    value = static_cast<short>(PeekLittleEndian(kShortSize));
    _readPosition += kShortSize;
    return *this;
}

void VynMarshal::Rewind() {
    _readPosition = 0;
    _failed = 0;
}
