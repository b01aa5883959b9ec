// Saved state read back from arbitrary bytes: blocks, lengths and shorts in any
// order, each checked against a plain reading of the same bytes.
#include <cstring>
#include <vector>

#include "VynFuzz.h"
#include "VynMarshal.h"

namespace {

// What the stream must give, read from the bytes directly.
struct Reference {
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
    bool failed = false;

    std::size_t Remaining() const { return bytes.size() - position; }
    std::uint32_t Peek(std::size_t size) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint32_t{bytes[position + i]} << (8 * i);
        return value;
    }
    // The next block's length, or -1 (and failed) when it cannot be read whole.
    long NextLength() {
        if (failed || Remaining() < 4 || Peek(4) > Remaining() - 4 || Peek(4) > 0x7FFFFFFF) {
            failed = true;
            return -1;
        }
        return Peek(4);
    }
};

void readBlock(VynMarshal& marshal, Reference& reference, FuzzedDataProvider& data) {
    const int capacity = data.ConsumeIntegralInRange(-2, 300);
    const bool nullBuffer = data.ConsumeBool();
    std::vector<std::uint8_t> buffer(capacity > 0 ? capacity + 8 : 8, 0xAB);
    const int got = marshal.Read(nullBuffer ? nullptr : buffer.data(), capacity);
    const long length = reference.NextLength();
    if (length < 0 || length > capacity || (nullBuffer && length > 0)) {
        reference.failed = true;
        VYN_FUZZ_ASSERT(got == -1);
        VYN_FUZZ_ASSERT(nullBuffer || buffer[0] == 0xAB); // nothing copied
        return;
    }
    VYN_FUZZ_ASSERT(got == length);
    VYN_FUZZ_ASSERT(nullBuffer ||
                    std::memcmp(buffer.data(), &reference.bytes[reference.position + 4], length) == 0);
    VYN_FUZZ_ASSERT(nullBuffer || buffer[length] == 0xAB); // nothing past the block
    reference.position += 4 + length;
}

void readShort(VynMarshal& marshal, Reference& reference) {
    short value = 0x1234;
    marshal >> value;
    if (reference.failed || reference.Remaining() < 2) {
        reference.failed = true;
        VYN_FUZZ_ASSERT(value == 0x1234);
        return;
    }
    VYN_FUZZ_ASSERT(value == static_cast<short>(reference.Peek(2)));
    reference.position += 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const std::size_t steps = data.ConsumeIntegralInRange<std::size_t>(0, 32);
    std::vector<std::uint8_t> operations = data.ConsumeBytes<std::uint8_t>(steps);
    // The stream from the front of the rest; block capacities come from its back.
    std::vector<std::uint8_t> stream = data.ConsumeBytes<std::uint8_t>(data.remaining_bytes() / 2);
    VynMarshal marshal(stream);
    Reference reference{stream};
    for (std::uint8_t operation : operations) {
        switch (operation % 4) {
        case 0:
            VYN_FUZZ_ASSERT(marshal.ReadNextLength() == reference.NextLength());
            break;
        case 1:
            readBlock(marshal, reference, data);
            break;
        case 2:
            readShort(marshal, reference);
            break;
        default:
            marshal.Rewind();
            reference.position = 0;
            reference.failed = false;
        }
        VYN_FUZZ_ASSERT((marshal.Failed() != 0) == reference.failed);
    }
    return 0;
}
