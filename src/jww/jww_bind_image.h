#pragma once

#include <QString>

// Image names come from the drawing file: only a plain file name may reach the file system.

// The part of name after its last "/", "\" or ":" (folders and drives dropped); empty when
// nothing usable is left ("", ".", "..").
QString BindImageSafeName(const QString& name);

// The image's path in folder, or empty when there is no folder or no usable name.
QString BindImagePath(const QString& folder, const QString& name);

// Embedded images are stored packed, as name + ".gz", and unpacked beside.
bool BindImageIsGz(const QString& name);
QString BindImagePacked(const QString& name);
// The name without its ".gz".
QString BindImageUnpacked(const QString& name);
