#pragma once

#include "jww/jww_data.h"

#include <QByteArray>
#include <QString>

// Gives a drawing built in memory an embedded image, as reading a drawing leaves one: data packed
// as name + ".gz" in folder, which becomes the drawing's image folder, and listed among its images.
// TJwwData::FileOut stores it while a picture text shows it ("^@BM%temp%" + name + ",w,h"). False
// when the packed file cannot be written.
bool AddPackedImage(TJwwData& d, const QString& folder, const QString& name,
                    const QByteArray& data);
