// Secret texts: kept in pages left out of core dumps, and secret through every
// operation that makes a text from them, with the results an ordinary text gives.
#include <cstdint>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "VynSecretMemory.h"
#include "VynUnicodeString.h"

namespace {

// Whether `address` lies in a mapping that the system leaves out of core dumps.
bool leftOutOfCoreDumps(const void* address) {
    // In this listing a mapping begins with a line such as "start-end", in hexadecimal, and its
    // VmFlags line comes later. The loop therefore remembers whether the last range held the
    // address, and answers at the flags of that mapping.
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t start = 0, end = 0;
        char dash = 0;
        // Other lines may begin with hexadecimal letters too, as "Anonymous:" does, so the dash
        // after the first number decides whether this is a range. The end address is not part of
        // the mapping.
        if (std::istringstream(line) >> std::hex >> start >> dash >> end && dash == '-')
            inside = start <= at && at < end;
        else if (inside && line.starts_with("VmFlags:"))
            return (line + " ").find(" dd ") != std::string::npos;
    }
    return false;
}

// Checks both forms of the text, the UTF-16 units and the UTF-8 conversion, because each has
// storage of its own that could reach a dump.
bool keptSecret(const VynUnicodeString& text) {
    return text.IsSecret() && leftOutOfCoreDumps(text.View().data()) &&
           leftOutOfCoreDumps(text.ConvertToChar());
}

TEST(SecretText, LivesInPagesLeftOutOfCoreDumpsAndLeavesNoOrdinaryCopy) {
    VynUnicodeString text("s3cret");
    // Kept only as an address and not read through later, since the text may give up this storage
    // when it becomes secret.
    const char16_t* ordinary = text.View().data();
    text.KeepSecret();
    EXPECT_TRUE(keptSecret(text));
    EXPECT_EQ(text, "s3cret");
    EXPECT_STREQ(text.ConvertToChar(), "s3cret");
    EXPECT_EQ(text.GetLengthInByte(), 6);
    EXPECT_FALSE(leftOutOfCoreDumps(ordinary));
    const VynUnicodeString copy(text);
    EXPECT_EQ(copy.View().data(), text.View().data()) << "copies share it";
    EXPECT_FALSE(VynUnicodeString("plain").IsSecret());
}

struct Operation {
    const char* name;
    VynUnicodeString (*apply)(const VynUnicodeString& text); // on a secret or an ordinary "s3cret"
};

// The functions get a constant text, so those that edit in place work on a copy. Some start from
// an ordinary text, where secrecy can come only from the argument: "[]" with the secret inserted
// at 1 gives "[s3cret]". ReplaceByItself puts the text in place of its own first character and
// gives "s3cret3cret".
const Operation operations[] = {
    {"Append", [](const VynUnicodeString& t) { return VynUnicodeString(t).Append("!"); }},
    {"AppendItself", [](const VynUnicodeString& t) { return VynUnicodeString(t).Append(t); }},
    {"AppendedToAnOrdinaryText", [](const VynUnicodeString& t) { return VynUnicodeString("my ") + t; }},
    {"Replace", [](const VynUnicodeString& t) { return VynUnicodeString(t).Replace(1, 2, "XYZ"); }},
    {"ReplaceByItself", [](const VynUnicodeString& t) { return VynUnicodeString(t).Replace(0, 1, t); }},
    {"InsertedInAnOrdinaryText",
     [](const VynUnicodeString& t) { return VynUnicodeString("[]").Replace(1, 0, t); }},
    {"ReplaceAll",
     [](const VynUnicodeString& t) {
         // Needs a named text because ReplaceAll returns the number of replacements and not the
         // text.
         VynUnicodeString result(t);
         result.ReplaceAll("e", "EE");
         return result;
     }},
    {"SubString", [](const VynUnicodeString& t) { return t.SubString(1, 3); }},
    {"ToLower", [](const VynUnicodeString& t) { return (VynUnicodeString(t) + "ABC").ToLower(); }},
};

TEST(SecretText, StaysSecretThroughEveryOperationThatMakesATextOfIt) {
    VynUnicodeString secret("s3cret");
    secret.KeepSecret();
    for (const Operation& operation : operations) {
        const VynUnicodeString result = operation.apply(secret);
        // The same operation on an ordinary text supplies the expected value, so the table needs
        // no results of its own.
        EXPECT_EQ(result, operation.apply(VynUnicodeString("s3cret"))) << operation.name;
        EXPECT_TRUE(keptSecret(result)) << operation.name;
    }
    EXPECT_EQ(secret, "s3cret") << "the original is left as it was";
}

TEST(SecretText, StaysSecretWhenEmptiedAndFilledAgain) {
    VynUnicodeString text("s3cret");
    text.KeepSecret();
    // Removing the whole content is an edit and keeps the secret state, so what is appended later
    // is protected as well. Wipe, in contrast, ends that state.
    text.Replace(0, 6, VynUnicodeString());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_STREQ(text.ConvertToChar(), "");
    text.Append("new");
    EXPECT_TRUE(keptSecret(text));
    text.Wipe();
    EXPECT_FALSE(text.IsSecret()) << "a wiped text is an ordinary empty one";
}

TEST(SecretMemory, WipeOverwritesAStringsWholeCapacity) {
    std::u16string units(40, u'x');
    // Shortening moves only the end: unit 3 becomes the terminator, while units 4 to 39 still hold
    // 'x'. A wipe limited to the current length would leave those behind.
    units.resize(3);
    // Taken before the wipe so that the 40 units can be inspected afterwards, when the string's
    // own length is 0. This relies on the string keeping its storage.
    const char16_t* data = units.data();
    VynWipe(units);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(std::u16string_view(data, 40), std::u16string(40, u'\0')) << "the storage is kept, zeroed";
}

} // namespace
