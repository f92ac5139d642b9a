#include "render/render_session.h"

#include "common/file_utils.h"
#include "common/globals.h"
#include "graphics/gra_attribute.h"
#include "graphics/qt_canvas.h"
#include "graphics/tgraph2.h"
#include "graphics/view_state.h"
#include "jww/jww_data.h"
#include "render/jww_environment.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

constexpr Cardinal kReferenceGrey = 0xFF808080;

int Pixels(double v) {
    return std::max(0, int(std::lround(v)));
}

// Points a process-wide pointer at value for one scope and puts the previous one back.
template <class T>
class ScopedGlobal {
public:
    ScopedGlobal(T*& global, T* value) : global_(global), saved_(global) { global_ = value; }
    ~ScopedGlobal() { global_ = saved_; }
    ScopedGlobal(const ScopedGlobal&) = delete;
    ScopedGlobal& operator=(const ScopedGlobal&) = delete;

private:
    T*& global_;
    T* saved_;
};

} // namespace

void SetStartupAttributes(TgraAttribute& att, int colback) {
    att.SetDisplayMode(true);
    att.SetBackColor(colback);
    att.SetDefaultColor();
    att.SetDefaultLayer();
    att.SetDefaultColor();
    att.SetDefaultWidth();
    att.SetDefaultTenR();
    att.SetDefaultLtype();
    att.SetDispHojo(1);
    att.SetDispKijun(1);
    att.SetGrayColor(kReferenceGrey);
}

TOpenResult OpenJwwView(TJwwData& doc, const QString& fn, QSize size, const QString& imageFolder) {
    if (!doc.FileCheck(fn)) return TOpenResult::NotJww;
    TViewSwitches sw;
    SetStartupAttributes(*GraAtt, sw.colback);
    CurFileName = fn;
    CurFileTime = FileDosTime(fn);
    doc.BindImageFolder = imageFolder.isEmpty() ? QString() : AddDelim(imageFolder);
    doc.BindImageExp = !imageFolder.isEmpty();
    doc.BindImageExr = true; // the image list is read as the window reads it
    const bool complete = doc.FileIn(fn);
    doc.BindImageExplode();
    JwwFileColorSet(doc, *GraAtt, sw.coljww, sw.c300dpi, sw.colback);
    JwwFileLtypeSet(doc, *GraAtt, sw.ltypjww, sw.c300dpi, sw.ltypmmdot);
    doc.SetGAttLayer();
    doc.GetMinMaxZahyo();
    ViewW = size.width();
    ViewH = size.height();
    ViewFit(0, 0, 1);
    return complete ? TOpenResult::Complete : TOpenResult::Partial;
}

QImage RenderView(const std::function<void()>& draw) {
    QImage image(Pixels(ViewW), Pixels(ViewH), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    {
        QtCanvas canvas(image);
        TGraph2 graph(&canvas);
        const ScopedGlobal<TGraph2> current(Graph, &graph);
        graph.GCls(GraAtt->GetBackColor());
        draw();
    } // the painter has finished before the image is handed out
    return image;
}

TJwwRender RenderJwwFile(const QString& fn, QSize size) {
    TgraAttribute att;
    const ScopedGlobal<TgraAttribute> attributes(GraAtt, &att);
    const QTemporaryDir images;
    TJwwData doc;
    TJwwRender r;
    r.result = OpenJwwView(doc, fn, size, images.isValid() ? images.path() : QString());
    if (r.result == TOpenResult::NotJww) return r;
    r.error = doc.LastError;
    r.image = RenderView([&doc] { doc.GLDrawALL(); });
    return r;
}
