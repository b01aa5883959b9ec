#pragma once
#include <cstdint>
#include <vector>

/// A byte stream of length-prefixed blocks and little-endian 16-bit integers, used
/// for saved dialog state. A read that would go past the end fails, yields nothing
/// and marks the stream failed; every later read fails too.
class VynMarshal {
public:
    /// @{
    /// An empty stream, or one that reads `bytes` from their start.
    VynMarshal() = default;
    explicit VynMarshal(std::vector<std::uint8_t> bytes);

    /// One block; a negative length, or null bytes with a positive length, writes nothing.
    void Write(const void* bytes, int length);
    /// Length of the next block without consuming it; -1 on failure, which includes a
    /// length prefix that claims more bytes than the stream still holds.
    int ReadNextLength();
    /// Consumes the next block into buffer; the bytes copied, or -1 on failure. A block
    /// longer than `length`, or a non-empty block with a null buffer, is a failure
    /// too: nothing is copied and the stream is marked failed, since what follows
    /// can no longer be read in step with the writer.
    int Read(void* buffer, int length);
    /// @}
    /// Writes a 16-bit integer, little-endian.
    VynMarshal& operator<<(short value);
    VynMarshal& operator>>(short& value); ///< value unchanged on failure

    /// Non-zero once a read has failed (until Rewind()).
    int Failed() const { return _failed; }
    /// Everything written, as the stream holds it.
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    void Rewind(); ///< reads start again at the beginning, failure cleared

private:
    void AppendLittleEndian(std::uint32_t value, std::size_t size);
    std::uint32_t PeekLittleEndian(std::size_t size) const; ///< needs `size` bytes remaining
    std::size_t Remaining() const;
    int Fail(); ///< marks the stream failed; returns -1

    std::vector<std::uint8_t> _bytes;
    std::size_t _readPosition = 0;
    int _failed = 0;
};
