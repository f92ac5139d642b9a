#pragma once

#include "dxf/dxf_records.h"

#include <QList>

// The kind codes of a model's or block's entities in drawing order.
inline QList<int> Kinds(const TDXF_Entities& e) {
    QList<int> out;
    for (const TDXF_EntNo& n : e.No)
        out << n.tp;
    return out;
}
