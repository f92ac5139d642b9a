/*
 * Parses --hide into layer numbers and turns those layers off in a DXF by wrapping the document.
 * THidingDocument forwards each call to the wrapped document, adding HideLayers to SetGAttLayer.
 * It also puts THidingVisitor between Accept and the caller's visitor, and that visitor hands on a
 * copy of a JWW or JWC model with the hidden layers' states cleared. The wrapper holds only
 * references, so the document and the layer list must outlive it; ExportDocumentDxfHiding keeps
 * both alive for the one export.
 */
#include "cli/layer_hiding.h"

#include "dos/jwc_data.h"
#include "dos/jwk_data.h"
#include "export/document_dxf.h"
#include "jww/jws_data.h"
#include "jww/jww_data.h"
#include "render/jw_document.h"
#include "render/layer_table.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The document as another, whose model a visitor sees with the hidden layers marked hidden in
// the model's own terms; everything else is the document's.
class THidingDocument : public TJwDocument {
public:
    THidingDocument(const TJwDocument& doc, const std::vector<int>& hidden)
        : doc_(doc), hidden_(hidden) {}

    // It is only ever read: what would read or write a file is the document's own business.
    bool FileCheck(const QString&) override { return false; }
    bool FileIn(const QString&) override { return false; }
    QString LastError() const override { return doc_.LastError(); }
    void DataFree() override {}
    void FileColorSet(TgraAttribute& att, TViewSwitches& sw) const override {
        doc_.FileColorSet(att, sw);
    }
    void FileLtypeSet(TgraAttribute& att, const TViewSwitches& sw) const override {
        doc_.FileLtypeSet(att, sw);
    }
    void SetGAttLayer(TgraAttribute& att) const override {
        doc_.SetGAttLayer(att);
        // The document's own layer attributes are set first, and the hidden layers are applied on
        // top of them.
        HideLayers(att, hidden_);
    }
    TExtents GetMinMaxZahyo() const override { return doc_.GetMinMaxZahyo(); }
    void GLDrawALL(TGraph2& g, const TRefVars& refVars) const override {
        doc_.GLDrawALL(g, refVars);
    }
    const TDrawingInfo& DrawingInfo() const override { return doc_.DrawingInfo(); }
    bool GetPaperRange(double& x1, double& y1, double& x2, double& y2) const override {
        return doc_.GetPaperRange(x1, y1, x2, y2);
    }
    void Accept(TJwDocumentVisitor& visitor) const override {
        THidingVisitor hiding(visitor, hidden_);
        doc_.Accept(hiding);
    }
    bool FileOut(const QString&, int) override { return false; }

private:
    class THidingVisitor : public TJwDocumentVisitor {
    public:
        THidingVisitor(TJwDocumentVisitor& next, const std::vector<int>& hidden)
            : next_(next), hidden_(hidden) {}
        void Visit(const TJwwData& doc) override {
            // The whole drawing is copied on each visit, so the const original keeps its layer
            // states.
            TJwwData copy = doc;
            // Numbers past the end of the layer table are skipped; a hidden layer's state in the
            // copy becomes 0.
            for (const int i : hidden_)
                if (i < copy.EntLay.size()) copy.EntLay[i].aanLay = 0;
            next_.Visit(copy);
        }
        void Visit(const TJwcData& doc) override {
            TJwcData copy = doc;
            for (const int i : hidden_)
                if (i < copy.EntLay.size()) copy.EntLay[i].dispF &= ~1;
            next_.Visit(copy);
        }
        // Figures and symbols pass through unchanged; ExportDocumentDxfHiding refuses them before
        // a wrapper is made.
        void Visit(const TJwsData& doc) override { next_.Visit(doc); }
        void Visit(const TJwkData& doc) override { next_.Visit(doc); }

    private:
        TJwDocumentVisitor& next_;
        const std::vector<int>& hidden_;
    };

    const TJwDocument& doc_;
    const std::vector<int>& hidden_;
};

// Whether the document's DXF carries layer states: drawings do, figures and symbols do not.
class TLayerStatesVisitor : public TJwDocumentVisitor {
public:
    void Visit(const TJwwData&) override { has = true; }
    void Visit(const TJwcData&) override { has = true; }
    void Visit(const TJwsData&) override {}
    void Visit(const TJwkData&) override {}
    bool has = false;
};

} // namespace

QCommandLineOption HideOption() {
    return QCommandLineOption(
        QStringLiteral("hide"),
        QStringLiteral("Leaves out layers: group-layer in hexadecimal, G-* for a whole group, "
                       "several separated by commas (2-A,3-*)."),
        QStringLiteral("G-L,..."));
}

std::optional<std::vector<int>> ParseHiddenLayers(const QString& text, QString& error) {
    // A part is a hexadecimal group digit, a dash, and a layer digit or "*", with spaces allowed
    // around it. An empty part, such as one left by a trailing comma, fails.
    static const QRegularExpression part(QStringLiteral("^\\s*([0-9A-Fa-f])-([0-9A-Fa-f*])\\s*$"));
    std::vector<int> layers;
    for (const QString& p : text.split(u',')) {
        const QRegularExpressionMatch m = part.match(p);
        if (!m.hasMatch()) {
            error = QStringLiteral("\"%1\" names no layer: give group-layer in hexadecimal "
                                   "(2-A) or a whole group (2-*)")
                        .arg(p.trimmed());
            return std::nullopt;
        }
        // "2-A" gives 2 * 16 + 10 = 42, and "3-*" gives 48 to 63.
        const int group = m.captured(1).toInt(nullptr, 16);
        if (m.captured(2) == u"*") {
            for (int l = 0; l < kLayersPerGroup; ++l)
                layers.push_back(group * kLayersPerGroup + l);
        } else {
            layers.push_back(group * kLayersPerGroup + m.captured(2).toInt(nullptr, 16));
        }
    }
    // Sorting then unique drops repeats, so "2-A,2-*" names layer 42 only once.
    std::sort(layers.begin(), layers.end());
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    return layers;
}

bool ReadHiddenLayers(const QCommandLineParser& parser, std::vector<int>& layers, QString& error) {
    layers.clear();
    // Values of repeated --hide options are appended in the order given; each value's list is
    // sorted, but the whole is not sorted again.
    for (const QString& value : parser.values(HideOption().names().constFirst())) {
        const std::optional<std::vector<int>> some = ParseHiddenLayers(value, error);
        if (!some) return false;
        layers.insert(layers.end(), some->begin(), some->end());
    }
    return true;
}

// The values are passed on unparsed, each after its own "--hide", so the other command parses and
// checks them itself.
QStringList HideArguments(const QCommandLineParser& parser) {
    QStringList args;
    for (const QString& value : parser.values(HideOption().names().constFirst()))
        args << QStringLiteral("--hide") << value;
    return args;
}

bool ExportDocumentDxfHiding(const TJwDocument& doc, const std::vector<int>& hidden,
                             const QString& source, const QString& outPath, int version,
                             const TDxfExportSettings& settings, QString& error) {
    // With no layers hidden, any kind of document is exported as it is, so the figure check
    // applies only when --hide names layers.
    if (hidden.empty()) return ExportDocumentDxf(doc, source, outPath, version, settings, error);
    TLayerStatesVisitor states;
    doc.Accept(states);
    if (!states.has) {
        error = QStringLiteral("a figure or symbol keeps no layer states in DXF, so --hide "
                               "cannot turn its layers off");
        return false;
    }
    const THidingDocument hiding(doc, hidden);
    return ExportDocumentDxf(hiding, source, outPath, version, settings, error);
}
