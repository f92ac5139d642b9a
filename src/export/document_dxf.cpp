#include "export/document_dxf.h"

#include "common/date_time.h"
#include "common/file_utils.h"
#include "export/dos_dxf_export.h"
#include "export/jww_dxf_export.h"
#include "graphics/gra_attribute.h"
#include "render/image_loader.h"
#include "render/jw_document.h"

#include <QDateTime>
#include <QImageReader>

namespace {

// Hands the document to the export of its kind.
class TDxfExportVisitor : public TJwDocumentVisitor {
public:
    TDxfExportVisitor(const QString& out, int ver, const TDxfExportSettings& s, QString& error)
        : out_(out), ver_(ver), s_(s), error_(error) {}
    void Visit(const TJwcData& doc) override { ok = JwcFileOutDXF(doc, out_, ver_, s_, &error_); }
    void Visit(const TJwkData& doc) override { ok = JwkFileOutDXF(doc, out_, ver_, s_, &error_); }
    void Visit(const TJwwData& doc) override { ok = JwwFileOutDXF(doc, out_, ver_, s_, &error_); }
    void Visit(const TJwsData& doc) override { ok = JwsFileOutDXF(doc, out_, ver_, s_, &error_); }
    bool ok = false;

private:
    const QString& out_;
    int ver_;
    const TDxfExportSettings& s_;
    QString& error_;
};

// A picture the drawing names, looked for where the viewer looks; its size from the file's
// header, without decoding it.
bool MeasureImage(QString& file, int& width, int& height, const QString& drawingFolder) {
    const QString found = FindImageFile(file, drawingFolder);
    if (found.isEmpty()) return false;
    const QSize size = QImageReader(found).size();
    if (!size.isValid() || size.isEmpty()) return false;
    file = found;
    width = size.width();
    height = size.height();
    return true;
}

} // namespace

bool ExportDocumentDxf(const TJwDocument& doc, const QString& source, const QString& outPath,
                       int version, TDxfExportSettings settings, QString& error) {
    // The pens the drawing is printed with, as the viewer sets them up.
    TgraAttribute pens;
    TViewSwitches switches;
    doc.FileColorSet(pens, switches);
    settings.attributes = &pens;
    settings.sourceName = source;
    if (settings.now == 0) settings.now = DateTimeFromQt(QDateTime::currentDateTime());
    if (!settings.imageSize)
        settings.imageSize = [folder = DirOf(source)](QString& file, int& w, int& h) {
            return MeasureImage(file, w, h, folder);
        };
    TDxfExportVisitor visitor(outPath, version, settings, error);
    doc.Accept(visitor);
    return visitor.ok;
}
