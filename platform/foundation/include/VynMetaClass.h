#pragma once
#include <cstddef>
#include <cstdint>

/// A 128-bit class identifier, in the layout of the native platform's GUID.
struct _GUID {
    /// @{
    /// The identifier's fields.
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
    /// @}
};

/// What a registered class is.
enum ENUMTypeOfClass {
    VynTypeOfClassNone = 0,          ///< not known
    VynTypeOfClassImplementation = 1 ///< a class with an implementation
};

/// Run-time descriptor of a class: one per class name, made on first request and
/// kept until the process ends.
class VynMetaClass {
public:
    const _GUID* ClassIdentifier; ///< derived from the class name
    /// The class's name.
    const char* ClassNameText;
    /// The descriptor of its base class; null for a root class.
    VynMetaClass* BaseClass;
    /// Whether the class is an implementation (letter) class.
    ENUMTypeOfClass Kind;
    /// The descriptor text given at registration ("VynNull" for most).
    const char* DescriptorText;
    /// The name of the module folder the class belongs to.
    const char* DirectoryName;
    /// The size of an instance in bytes.
    std::size_t InstanceSize;

    /// Non-zero when this class or one of its bases is named `name`.
    int IsAKindOf(const char* name) const;
};

/// Returns the one descriptor of `className`, registering it on the first call.
/// Later calls with the same name return the same descriptor whatever else they pass.
/// The texts are copied; a null name is taken as the empty one.
VynMetaClass* fct_RetrieveMetaObject(const char* className, ENUMTypeOfClass kind,
                                     VynMetaClass* baseDescriptor, const char* descriptorText,
                                     const char* directoryName, std::size_t instanceSize);

/// Number of registrations made for `className` (0 or 1): lets tests check that a
/// class registers once.
int VynMetaClassRegistrationCount(const char* className);
