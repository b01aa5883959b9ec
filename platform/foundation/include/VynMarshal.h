#pragma once
#include <cstdint>
#include <vector>

// A byte stream of length-prefixed blocks and little-endian 16-bit integers, used
// for saved dialog state. A read that would go past the end fails, yields nothing
// and marks the stream failed; every later read fails too.
class VynMarshal {
public:
    VynMarshal() = default;
    explicit VynMarshal(std::vector<std::uint8_t> bytes);

    void Write(const void* bytes, int length);   // one block; a negative length writes nothing
    int ReadNextLength();                        // length of the next block without consuming it; -1 on failure
    // Consumes the next block into buffer; the bytes copied, or -1 on failure (also
    // when the block is longer than `length`).
    int Read(void* buffer, int length);
    VynMarshal& operator<<(short value);
    VynMarshal& operator>>(short& value);        // value unchanged on failure

    int Failed() const { return _failed; }
    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
    void Rewind();                               // reads start again at the beginning, failure cleared

private:
    std::vector<std::uint8_t> _bytes;
    std::size_t _readPosition = 0;
    int _failed = 0;
};
