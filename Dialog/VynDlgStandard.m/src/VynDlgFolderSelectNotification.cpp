/*
 * Defines the folder selection notification and the one shared instance that folder trees hand
 * out.
 */
#include "VynDlgFolderSelectNotification.h"

#include "l_VynDlgFolderTree.h"

VYN_DEFINE_IDENTITY(VynDlgFolderSelectNotification, VynNotification, "VynNull", "Dialog")

VynDlgFolderSelectNotification::VynDlgFolderSelectNotification(const VynDlgFolderSelectNotification& other) =
    default;

VynDlgFolderSelectNotification&
VynDlgFolderSelectNotification::operator=(const VynDlgFolderSelectNotification& other) = default;

VynDlgFolderSelectNotification::~VynDlgFolderSelectNotification() = default;

VynNotification* VynDlgSharedFolderSelectNotification() {
    // Made on the first call and kept until the program ends; callers get a plain pointer and must
    // not delete it.
    static VynDlgFolderSelectNotification shared;
    return &shared;
}
