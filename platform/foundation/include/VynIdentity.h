#pragma once
#include "VynMetaClass.h"

/// The identity operations of a class, declared and defined once for every class
/// that registers a descriptor. Use VYN_DECLARE_IDENTITY inside the class body and
/// VYN_DEFINE_IDENTITY(Class, Base, "descriptor text", "directory") in one source.
#define VYN_DECLARE_IDENTITY(Class)                                                                          \
public:                                                                                                      \
    static VynMetaClass* meta_object;                                                                        \
    static const char* ClassName();                                                                          \
    static const _GUID& ClassId();                                                                           \
    static VynMetaClass* MetaObject();                                                                       \
    static class VynBaseUnknown* CreateItself();                                                             \
    const char* IsA() const override;                                                                        \
    VynMetaClass* GetMetaObject() const override;                                                            \
    int IsAKindOf(const char* name) const override;

/// Defines what VYN_DECLARE_IDENTITY declares, `Class` deriving from `Base`.
#define VYN_DEFINE_IDENTITY(Class, Base, DescriptorText, Directory)                                          \
    VynMetaClass* Class::meta_object = nullptr;                                                              \
    VynMetaClass* Class::MetaObject() {                                                                      \
        if (!meta_object)                                                                                    \
            meta_object = fct_RetrieveMetaObject(#Class, VynTypeOfClassImplementation, Base::MetaObject(),   \
                                                 DescriptorText, Directory, sizeof(Class));                  \
        return meta_object;                                                                                  \
    }                                                                                                        \
    const char* Class::ClassName() { return MetaObject()->ClassNameText; }                                   \
    const _GUID& Class::ClassId() { return *MetaObject()->ClassIdentifier; }                                 \
    VynBaseUnknown* Class::CreateItself() { return nullptr; }                                                \
    const char* Class::IsA() const { return ClassName(); }                                                   \
    VynMetaClass* Class::GetMetaObject() const { return MetaObject(); }                                      \
    int Class::IsAKindOf(const char* name) const { return MetaObject()->IsAKindOf(name); }
