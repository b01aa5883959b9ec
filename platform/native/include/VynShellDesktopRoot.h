#pragma once

/// @file
/// The folder the folder tree (VynDlgFolderTree) shows as its Desktop, the root of
/// the shell namespace. This header declares nothing else, so that an application
/// may include it beside its own types of any name.

/// Makes `path`, a folder of the file system, the shell's Desktop; null or empty:
/// "/". Trees made afterwards show the folders below it.
void VynShellSetDesktopRoot(const char* path);
/// The shell's Desktop folder, "/" unless VynShellSetDesktopRoot named another.
const char* VynShellGetDesktopRoot();
