// The platform's UTF-8 and UTF-16 codec: sequences read whole or refused at their
// first ill-formed byte, pairs read as one, lone surrogates replaced on the way out.
#include <gtest/gtest.h>

#include "VynUtf.h"
#include "common/NamedRows.h"

namespace {

using NamedRows::PrintTo;

struct Utf8Row {
    const char* name;
    // Read up to its terminating zero, so a row cannot hold a zero byte, and "CutShort" really
    // ends after its second byte.
    const char* bytes;
    char32_t codePoint;   // VynIllFormed when refused
    std::size_t consumed; // bytes read
};

class Utf8DecodeTest : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8DecodeTest, ReadsOneSequenceOrRefusesItsLongestValidLookingPrefix) {
    const std::string_view bytes = GetParam().bytes;
    // Passed to the decoder, which moves it past what it read, also on refusal.
    std::size_t at = 0;
    EXPECT_EQ(VynDecodeUtf8(bytes, at), GetParam().codePoint);
    EXPECT_EQ(at, GetParam().consumed);
}

// A refused row consumes only the bytes that could still begin a valid sequence. After E0 the
// second byte must be A0 to BF, so E0 80 AF stops after 1; E2 82 is a sound start lacking its
// third byte, so both are consumed.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8DecodeTest,
                         ::testing::Values(Utf8Row{"Ascii", "a", U'a', 1},
                                           Utf8Row{"TwoBytes", "\xC3\xA9", U'\u00E9', 2},
                                           Utf8Row{"FourBytes", "\xF0\x9F\x98\x80", U'\U0001F600', 4},
                                           Utf8Row{"Overlong", "\xC0\xAF", VynIllFormed, 1},
                                           Utf8Row{"OverlongThree", "\xE0\x80\xAF", VynIllFormed, 1},
                                           Utf8Row{"Surrogate", "\xED\xA0\x80", VynIllFormed, 1},
                                           Utf8Row{"PastTheLast", "\xF4\x90\x80\x80", VynIllFormed, 1},
                                           Utf8Row{"CutShort", "\xE2\x82", VynIllFormed, 2},
                                           Utf8Row{"LoneContinuation", "\x80", VynIllFormed, 1}),
                         NamedRows::RowName());

TEST(Utf16Codec, PairsAreOneCharacterAndLoneSurrogatesAreReplacedInUtf8) {
    // By unit: "a" at 0, the pair at 1 and 2, the lone high surrogate at 3, "z" at 4, the lone low
    // one at 5.
    const std::u16string units = u"a\U0001F600\xD800z\xDC00";
    std::size_t at = 1;
    EXPECT_TRUE(VynIsSurrogatePairAt(units, 1));
    EXPECT_EQ(VynDecodeUtf16(units, at), U'\U0001F600');
    EXPECT_EQ(at, 3u);
    EXPECT_FALSE(VynIsSurrogatePairAt(units, 3)) << "a high surrogate before a letter";
    // Continues from 3, where the previous call left the index; a lone surrogate comes back as its
    // own value.
    EXPECT_EQ(VynDecodeUtf16(units, at), 0xD800u);
    // EF BF BD is U+FFFD, written once for each lone surrogate.
    EXPECT_EQ(VynUtf8FromUtf16(units), "a\xF0\x9F\x98\x80\xEF\xBF\xBDz\xEF\xBF\xBD");
    std::u16string out;
    for (const char32_t codePoint : {U'a', U'\U0001F600', char32_t{0xD800}})
        VynAppendUtf16(codePoint, out);
    // Unlike the UTF-8 output, UTF-16 keeps the lone surrogate unchanged.
    EXPECT_EQ(out, u"a\U0001F600\xD800");
}

} // namespace
