#pragma once
#include <gtest/gtest.h>

#include "VynMetaClass.h"

// The identity operations of an exported class, as its frame defines them: one
// descriptor registered under `name` below `Base`, with `descriptorText` and the
// module's directory "Dialog", answered alike by the class and by `instance`,
// which is a kind of itself and of `Base` but not of the class named `unrelated`.
template <class Class, class Base>
void ExpectExportedIdentity(const Class& instance, const char* name, const char* descriptorText,
                            const char* unrelated) {
    VynMetaClass* descriptor = Class::MetaObject();
    ASSERT_NE(descriptor, nullptr);
    EXPECT_EQ(Class::MetaObject(), descriptor);
    EXPECT_EQ(VynMetaClassRegistrationCount(name), 1);
    EXPECT_STREQ(Class::ClassName(), name);
    EXPECT_EQ(&Class::ClassId(), descriptor->ClassIdentifier);
    EXPECT_EQ(descriptor->BaseClass, Base::MetaObject());
    EXPECT_STREQ(descriptor->DescriptorText, descriptorText);
    EXPECT_STREQ(descriptor->DirectoryName, "Dialog");
    EXPECT_EQ(descriptor->InstanceSize, sizeof(Class));
    EXPECT_EQ(Class::CreateItself(), nullptr);

    EXPECT_STREQ(instance.IsA(), name);
    EXPECT_EQ(instance.GetMetaObject(), descriptor);
    EXPECT_NE(instance.IsAKindOf(name), 0);
    EXPECT_NE(instance.IsAKindOf(Base::ClassName()), 0);
    EXPECT_EQ(instance.IsAKindOf(unrelated), 0);
}
