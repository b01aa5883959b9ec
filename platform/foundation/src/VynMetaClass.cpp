/*
 * Keeps one descriptor per class name for the life of the process, created on the first request
 * and found again by later ones. Descriptors link to their base class, and kind tests walk that
 * chain. The identifier is computed from the name alone, so a class gets the same one in every
 * run.
 */
#include "VynMetaClass.h"

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

// A descriptor with the storage its pointers refer to.
struct Registration {
    // Points at the members below, so a Registration must stay at its address once filled; the
    // registry holds it by unique_ptr, which lets the map rehash without moving it.
    VynMetaClass descriptor;
    _GUID identifier;
    std::string name;
    std::string descriptorText;
    std::string directoryName;
};

using Registry = std::unordered_map<std::string, std::unique_ptr<Registration>>;

// Never destroyed: classes cache their descriptor in statics that outlive any
// ordinary static object.
Registry& registry() {
    static Registry* const instance = new Registry;
    return *instance;
}

// FNV-1a, with the starting value left to the caller so that one name can give two different
// hashes.
std::uint64_t fnv1a(const std::string& text, std::uint64_t seed) {
    std::uint64_t hash = seed;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

// Spreads two independent hashes of the name over the identifier's 16 bytes.
_GUID identifierFromName(const std::string& name) {
    const std::uint64_t high = fnv1a(name, 0xcbf29ce484222325ULL);
    // The seed is the one above with its 32-bit halves swapped.
    const std::uint64_t low = fnv1a(name, 0x84222325cbf29ce4ULL);
    _GUID id{};
    id.Data1 = static_cast<std::uint32_t>(high >> 32);
    id.Data2 = static_cast<std::uint16_t>(high >> 16);
    id.Data3 = static_cast<std::uint16_t>(high);
    // Highest byte first: i = 0 shifts by 56, i = 7 by 0.
    for (int i = 0; i < 8; ++i)
        id.Data4[i] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
    return id;
}

std::unique_ptr<Registration> makeRegistration(const std::string& name, ENUMTypeOfClass kind,
                                               VynMetaClass* base, const char* descriptorText,
                                               const char* directoryName, std::size_t instanceSize) {
    auto entry = std::make_unique<Registration>();
    entry->identifier = identifierFromName(name);
    entry->name = name;
    entry->descriptorText = descriptorText ? descriptorText : "";
    entry->directoryName = directoryName ? directoryName : "";
    // Must come after the strings are assigned, since assigning could move their characters and
    // leave these pointers dangling.
    entry->descriptor = VynMetaClass{
        &entry->identifier,           entry->name.c_str(), base, kind, entry->descriptorText.c_str(),
        entry->directoryName.c_str(), instanceSize};
    return entry;
}

} // namespace

// A class is a kind of itself. Names are compared, not descriptor addresses.
int VynMetaClass::IsAKindOf(const char* name) const {
    if (!name) return 0;
    for (const VynMetaClass* c = this; c; c = c->BaseClass)
        if (std::strcmp(c->ClassNameText, name) == 0) return 1;
    return 0;
}

VynMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                     VynMetaClass* baseDescriptor, const char* descriptorText,
                                     const char* directoryName, std::size_t instanceSize) {
    const std::string name = className ? className : "";
    // A new name gets a null slot here, filled just below. For a known name the other arguments
    // are ignored, so the first registration wins.
    auto& entry = registry()[name];
    if (!entry)
        entry = makeRegistration(name, kind, baseDescriptor, descriptorText, directoryName, instanceSize);
    return &entry->descriptor;
}

int VynMetaClassRegistrationCount(const char* className) {
    return className && registry().count(className) ? 1 : 0;
}
