// Concatenated paths: what decomposes joins back into the same text, what joins
// decomposes into the same directories, and a failure changes nothing.
#include "VynConcatenatedPath.h"
#include "VynFuzz.h"

namespace {

// None of the letters of "kept" are in here, so a value left over from before a call cannot pass
// for fuzzed input.
constexpr std::u16string_view alphabet = u"ab/:.\\ \u00e9";

// Count and order both matter. List positions run from 1 to Size(), not from 0.
bool sameLists(const VynListValVynUnicodeString& a, const VynListValVynUnicodeString& b) {
    if (a.Size() != b.Size()) return false;
    for (int position = 1; position <= a.Size(); ++position)
        if (!(a[position] == b[position])) return false;
    return true;
}

void decomposeThenJoin(const VynUnicodeString& path) {
    VynListValVynUnicodeString directories;
    // This entry must survive a refused path untouched. After a success it must be gone, or the
    // join below would not give back the path.
    directories.Append("kept");
    if (VynSysDecomposeConcatenatedPath(path, directories) != 0) {
        VYN_FUZZ_ASSERT(directories.Size() == 1 && directories[1] == "kept");
        return;
    }
    VynUnicodeString joined = "kept";
    VYN_FUZZ_ASSERT(VynSysCreateConcatenatedPath(directories, joined) == 0);
    VYN_FUZZ_ASSERT(joined == path);
}

void joinThenDecompose(const VynListValVynUnicodeString& directories) {
    VynUnicodeString path = "kept";
    if (VynSysCreateConcatenatedPath(directories, path) != 0) {
        VYN_FUZZ_ASSERT(path == "kept");
        return;
    }
    VynListValVynUnicodeString again;
    // A join that reported success must yield a path that splits again, so a refusal here is a
    // failure and not an accepted outcome as it is above.
    VYN_FUZZ_ASSERT(VynSysDecomposeConcatenatedPath(path, again) == 0);
    VYN_FUZZ_ASSERT(sameLists(again, directories));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The first draw picks the direction of the round trip.
    if (data.ConsumeBool())
        decomposeThenJoin(VynUnicodeString(VynFuzzUnits(data, 64, alphabet)));
    else
        joinThenDecompose(VynFuzzList(data, alphabet));
    return 0;
}
