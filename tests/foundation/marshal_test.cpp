/*
 * Checks a byte stream that holds blocks, each a four-byte length followed by its bytes, and
 * two-byte shorts. Tests write with Write and <<, or start from raw bytes, then read back in the
 * same order with Read and >>. The first failed read sets Failed() to 1, and later reads fail too
 * until Rewind() clears the state and returns to the start. A failed read leaves the caller's
 * buffer or variable as it was, which the tests detect with filler values.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VynMarshal.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the string from the returned length rather than up to a zero byte, so a block such as
// "a\0b" keeps its three bytes. A negative length means failure and becomes a marker text that no
// sample block contains.
std::string ReadBlock(VynMarshal& stream) {
    char buffer[64] = {};
    const int length = stream.Read(buffer, sizeof buffer);
    return length < 0 ? "<failed>" : std::string(buffer, length);
}

// The layout takes 24 bytes: 4+5 for "hello", 2 for the short, 4 for the empty block, 4+3 for the
// block with a zero byte and 2 for the last short.
VynMarshal SampleStream() {
    VynMarshal stream;
    stream.Write("hello", 5);
    stream << short{-2};
    stream.Write("", 0);
    stream.Write("a\0b", 3);
    stream << short{32767};
    return stream;
}

TEST(Marshal, RoundTripsBlocksAndShorts) {
    VynMarshal written = SampleStream();
    VynMarshal stream(written.Bytes());
    short first = 0, second = 0;
    // Asked twice on purpose: looking at the next length must not consume it, or the block read
    // that follows would start in the wrong place.
    EXPECT_EQ(stream.ReadNextLength(), 5);
    EXPECT_EQ(stream.ReadNextLength(), 5);
    EXPECT_EQ(ReadBlock(stream), "hello");
    stream >> first;
    EXPECT_EQ(stream.ReadNextLength(), 0);
    EXPECT_EQ(ReadBlock(stream), "");
    EXPECT_EQ(ReadBlock(stream), std::string("a\0b", 3));
    stream >> second;
    EXPECT_EQ(first, -2);
    EXPECT_EQ(second, 32767);
    EXPECT_EQ(stream.Failed(), 0);
}

TEST(Marshal, WritesLittleEndianLengthPrefixesAndShorts) {
    VynMarshal stream;
    stream.Write("ab", 2);
    stream << short{0x1234} << short{-1};
    EXPECT_EQ(stream.Bytes(), (Bytes{2, 0, 0, 0, 'a', 'b', 0x34, 0x12, 0xFF, 0xFF}));
}

TEST(Marshal, WriteIgnoresNegativeLengthAndNullBytes) {
    VynMarshal stream;
    // A refused write adds nothing, not even a length prefix. Null with length 0 is different: it
    // is a valid empty block and writes four zero bytes.
    stream.Write("ab", -1);
    stream.Write(nullptr, 4);
    EXPECT_TRUE(stream.Bytes().empty());
    stream.Write(nullptr, 0);
    EXPECT_EQ(stream.Bytes(), (Bytes{0, 0, 0, 0}));
}

// Reads the sample layout; each step gives a text, or "<failed>" for a failed read.
std::vector<std::string> ReadSample(VynMarshal& stream) {
    std::vector<std::string> steps;
    short value = 99;
    steps.push_back(ReadBlock(stream));
    stream >> value;
    steps.push_back(std::to_string(value));
    steps.push_back(ReadBlock(stream));
    steps.push_back(ReadBlock(stream));
    // Set back to 99 because the variable may still hold -2 from the first short. 99 is not a
    // value in the sample, so seeing it means that the read failed.
    value = 99;
    stream >> value;
    steps.push_back(std::to_string(value));
    return steps;
}

// Every cut of a valid stream reads whole items up to the cut, then fails for good.
TEST(Marshal, TruncatedStreamFailsWithoutReadingPastTheEnd) {
    const Bytes full = SampleStream().Bytes();
    VynMarshal complete(full);
    const std::vector<std::string> expected = ReadSample(complete);
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        // An exact-size heap copy lets the address checker catch any overread.
        VynMarshal stream(Bytes(full.begin(), full.begin() + cut));
        const std::vector<std::string> steps = ReadSample(stream);
        EXPECT_EQ(stream.Failed(), 1) << "cut " << cut;
        // Counts the leading steps that match, then requires failure from there on. With a cut at
        // 10, "hello" is whole but the short has one byte of two, so the steps are "hello", 99,
        // two failed blocks and 99.
        std::size_t step = 0;
        while (step < steps.size() && steps[step] == expected[step])
            ++step;
        for (; step < steps.size(); ++step)
            EXPECT_TRUE(steps[step] == "<failed>" || steps[step] == "99")
                << "cut " << cut << " step " << step;
    }
}

TEST(Marshal, LengthPrefixBeyondTheEndIsAFailure) {
    // The prefix announces far more bytes than the single one that follows. Taken as a signed
    // number it would be -1, so it must not pass as a small length either.
    VynMarshal stream(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 'x'});
    char buffer[4] = {'k', 'k', 'k', 'k'};
    EXPECT_EQ(stream.ReadNextLength(), -1);
    EXPECT_EQ(stream.Failed(), 1);
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(std::memcmp(buffer, "kkkk", 4), 0);
}

TEST(Marshal, BlockLargerThanBufferFailsAndStopsTheStream) {
    VynMarshal stream;
    stream.Write("abcdef", 6);
    stream.Write("z", 1);
    char buffer[4] = {'k', 'k', 'k', 'k'};
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), -1);
    EXPECT_EQ(std::memcmp(buffer, "kkkk", 4), 0);
    EXPECT_EQ(stream.Failed(), 1);
    EXPECT_EQ(ReadBlock(stream), "<failed>");
    // Rewinding makes the whole stream readable again, including the block that did not fit in
    // four bytes.
    stream.Rewind();
    EXPECT_EQ(stream.Failed(), 0);
    EXPECT_EQ(ReadBlock(stream), "abcdef");
    EXPECT_EQ(ReadBlock(stream), "z");
}

TEST(Marshal, NullBufferOnlyReadsEmptyBlocks) {
    VynMarshal stream;
    stream.Write("", 0);
    stream.Write("a", 1);
    EXPECT_EQ(stream.Read(nullptr, 0), 0);
    // The next block holds one byte and there is nowhere to put it, so the read fails although the
    // stated size would be enough.
    EXPECT_EQ(stream.Read(nullptr, 1), -1);
    EXPECT_EQ(stream.Failed(), 1);
}

TEST(Marshal, ShortNeedsTwoBytes) {
    VynMarshal stream(Bytes{0x01});
    short value = 7;
    stream >> value;
    EXPECT_EQ(value, 7);
    EXPECT_EQ(stream.Failed(), 1);
}

TEST(Marshal, EmptyStreamFailsEveryRead) {
    VynMarshal stream;
    EXPECT_EQ(stream.ReadNextLength(), -1);
    EXPECT_EQ(ReadBlock(stream), "<failed>");
    EXPECT_EQ(stream.Failed(), 1);
}

} // namespace
