#pragma once

#include "common/extents_box.h"
#include "dxf/dxf_export_settings.h"
#include "dxf/dxf_model.h"
#include "export/dxf_polyline_join.h"
#include "graphics/gra_attribute.h"
#include "jww/jww_entity_list.h"
#include "jww/jww_records.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <functional>
#include <vector>

// What the export reads of a JWW drawing or a JWS figure; the two differ only where `figure`
// says so (no layer table or user line types, no memo, frames always centred).
struct TJwwDxfSource {
    bool figure = false;
    TJwwConstEntityList entities;
    const QVector<TEntJwwBlockDef>& defs;
    int defN;
    const QVector<TEntJwwBlockTree>& tree;
    int treeN;
    const QVector<TEntJwwLayerGroup>& EntLgrp;
    const QVector<TEntJwwLayer>* EntLay;         // none for a figure
    const QVector<TEntJwwLineTypeExNo>* EntLtpS; // none for a figure
    const QVector<TEntJwwMojiType>& EntMoj;
    QStringList fontNames{};
    QString BindImageFolder{};
    int jwVer = 0;
    int writeGroup = 0;
    int nPrtSet = 0;
    int drawTime = 0;
    double prtScale = 1.0;
    QString memo{};
    double paperW = 297, paperH = 210;
    // The drawing's extents, taken on a thread of their own while the drawing is converted.
    std::function<TExtentsBox()> extents{};
};

// One export of a JWW drawing or JWS figure into its own DXF model.
class TJwwDxfExport {
public:
    TJwwDxfExport(const TJwwDxfSource& d, const TDxfExportSettings& s);
    bool FileOutDXF(const QString& FName, int Ver, QString* error);

private:
    // Where an entity goes and how its coordinates are mapped.
    struct TPlacement {
        int sp = 0;
        int block = -1; // the block definition the entity goes to, -1 for the model
        double sc = 1, dx = 0, dy = 0;
        bool model = true; // model level: coordinates are moved as well as scaled
        double X(double x) const { return model ? x * sc + dx : x * sc; }
        double Y(double y) const { return model ? y * sc + dy : y * sc; }
        TDxfOwner Owner() const { return block < 0 ? TDxfOwner(sp) : TDxfOwner::Block(block, sp); }
    };

    // --- Steps
    void DxfUserLtypes();
    void DxfLayers();
    void DxfStyles();
    bool DxfHasTen() const;
    void DxfFrames();
    void DxfEntities(const QString& FName);
    void ReserveModel();
    // key: -1 for the drawing, else the definition's index; b its model block.
    void DxfContainer(const TJwwConstEntityList& list, int key, int b, double ox, double oy,
                      const QString& FName);
    void DxfBlockVports();

    // --- Converters
    void DxfLine(const TEntJwwLine& e, int b, double ox, double oy);
    void DxfEnko(const TEntJwwEnko& e, int b, double ox, double oy);
    void DxfTen(const TEntJwwTen& e, int b, double ox, double oy);
    void DxfMoji(const TEntJwwMoji& e, int b, double ox, double oy);
    void DxfImage(const TEntJwwMoji& e, int b, double ox, double oy, const QString& FName);
    void DxfSolid(const TEntJwwSolid& e, int b, double ox, double oy);
    void DxfBlock(const TEntJwwBlock& e, int b, double ox, double oy);
    void DxfPLine(TDXF_PolyWorkSub w, int b, double ox, double oy);
    // A dimension entity as the main pass writes it: its line, the SXF parts, its text.
    void DxfSunpo(const TEntJwwSunpo& e, int b, double ox, double oy);

    // --- Dimensions rebuilt from grouped parts (jww_dxf_dimensions.cpp). A container key is
    // -1 for the drawing and a definition's index for the parts of that definition.
    void DxfDimPrep();
    int DxfGroupFind(int no) const;
    void DxfGroupAdd(int no, int bn, int part);
    // Which kind entry i is (1 diameter, 2 radius, 3 angular, 4 linear), 0 when none; the
    // record of the recogniser that succeeded then describes it.
    int DxfDimKind(int i);
    bool DxfDimDia(int i);
    bool DxfDimRad(int i);
    bool DxfDimAng(int i);
    bool DxfDimLin(int i);
    void DxfDims(int key, int bk, double ox, double oy);
    void DxfDim(int kind, int i, int bk, double ox, double oy);
    TJwwConstEntityList ContainerOf(int key) const;
    // A part converted into a "*D" block, which the main passes leave out.
    bool Taken(int key, int part) const;

    // The placement of an entity of layer group g into target b; box the points (already
    // moved by the offset) that widen the viewports in space mode 1; frame the frame that
    // takes the entity in space mode 2 (called only for the reference group).
    template <class Box, class Frame>
    TPlacement Place(int g, int b, double ox, double oy, Box box, Frame frame);
    bool Boxed(int b) const { return s_.DxfSpaceMode == 1 && b < 0; }

    int LayerOf(const TEntJwwAttr& a, bool auxiliary) const;
    int ColorOf(int pen) const;
    static int GroupOf(const TEntJwwAttr& a) { return a.nGLayer < 16 ? a.nGLayer : 0; }
    double GroupScale(int g) const;

    const TJwwDxfSource& d_;
    TDxfExportSettings s_;
    TDXFmodel m_;
    TDxfPolylineJoin join_; // grouped lines and arcs of the container being converted
    TgraAttribute defaultPens_;
    const TgraAttribute& att_;
    int DxfMaxGroup = 0;
    // Colour numbers by pen number, -1 while not yet looked up.
    mutable std::array<int, 357> penAci_ = [] {
        std::array<int, 357> a;
        a.fill(-1);
        return a;
    }();

    // The work of the dimension rebuilding: the groups of one export, their first entry by
    // group number, the records of the last recognised group, and the parts taken per
    // container (index key + 1).
    QVector<TGroupAttrField> ga;
    QHash<int, int> gaFirst_;
    TGroupAttrDimDia dd;
    TGroupAttrDimCrv dc;
    TGroupAttrDimLin dl;
    std::vector<std::vector<bool>> taken_;
};

// The placement is shared by the converters and the rebuilt dimensions.
template <class Box, class Frame>
TJwwDxfExport::TPlacement TJwwDxfExport::Place(int g, int b, double ox, double oy, Box box,
                                               Frame frame) {
    TPlacement p;
    p.block = b;
    p.model = b < 0;
    if (g < m_.deLgp.size()) {
        p.sc = m_.deLgp[g].sc;
        p.dx = m_.deLgp[g].dx;
        p.dy = m_.deLgp[g].dy;
    }
    if (s_.DxfSpaceMode == 1) {
        if (b < 0 && g < m_.deLgp.size())
            box([&](double x, double y) { m_.SetVPortMinMax(m_.deLgp[g].n, x, y); });
        p.sp = g == s_.DxfBaseGroup ? 1 : 0;
    } else if (s_.DxfSpaceMode == 2) {
        p.sc = GroupScale(DxfMaxGroup);
        p.dx = p.dy = 0;
        if (g == s_.DxfBaseGroup) {
            const int k = frame();
            // A block's contents stay in the block, whichever layout its references are in.
            p.sp = b < 0 ? k + 1 : 0;
            if (k >= 0 && b < 0) {
                p.sc = 1;
                p.dx = -(m_.zw_w[k].x1 + ox);
                p.dy = -(m_.zw_w[k].y1 + oy);
            }
        }
    }
    return p;
}
