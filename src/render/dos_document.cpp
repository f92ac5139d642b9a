/*
 * Adapts the two DOS-era data classes to the document interface through one template instantiated
 * for each data and renderer pair. Nearly every method forwards to the data object data_. Drawing
 * builds a fresh renderer on each call over the data, the graph, the drawing info and the
 * reference variables. Colours and line types come from the same JWC setup functions for both
 * formats. The paper range is overloaded by data type.
 */
#include "render/dos_document.h"

#include "render/dos_renderer.h"
#include "render/jww_environment.h"

namespace {

// A drawing's paper lies from the origin up and to the right.
bool PaperRange(const TJwcData& d, double& x1, double& y1, double& x2, double& y2) {
    // The paper's lower-left corner is fixed at the origin, and its far corner is the paper size.
    x1 = y1 = 0;
    d.GetPaperSize(x2, y2);
    return true;
}

// A JWK drawing has no paper range, so the caller gets false and the outputs stay unset.
bool PaperRange(const TJwkData&, double&, double&, double&, double&) {
    return false;
}

} // namespace

template <class TData, class TRenderer>
TDosDocument<TData, TRenderer>::TDosDocument(const QString& /*imageFolder*/) {}

template <class TData, class TRenderer>
TDosDocument<TData, TRenderer>::~TDosDocument() {
    // Frees the drawing's data when the document is destroyed.
    DataFree();
}

template <class TData, class TRenderer>
bool TDosDocument<TData, TRenderer>::FileCheck(const QString& fn) {
    return data_.FileCheck(fn);
}

template <class TData, class TRenderer>
bool TDosDocument<TData, TRenderer>::FileIn(const QString& fn) {
    return data_.FileIn(fn);
}

template <class TData, class TRenderer>
QString TDosDocument<TData, TRenderer>::LastError() const {
    return data_.LastError;
}

template <class TData, class TRenderer>
void TDosDocument<TData, TRenderer>::DataFree() {
    data_.DataFree();
}

template <class TData, class TRenderer>
void TDosDocument<TData, TRenderer>::FileColorSet(TgraAttribute& att, TViewSwitches& sw) const {
    // Both instantiations take the JWC colour setup.
    JwcFileColorSet(att, sw);
}

template <class TData, class TRenderer>
void TDosDocument<TData, TRenderer>::FileLtypeSet(TgraAttribute& att,
                                                  const TViewSwitches& sw) const {
    JwcFileLtypeSet(att, sw);
}

template <class TData, class TRenderer>
void TDosDocument<TData, TRenderer>::SetGAttLayer(TgraAttribute& att) const {
    data_.SetGAttLayer(att);
}

template <class TData, class TRenderer>
TExtents TDosDocument<TData, TRenderer>::GetMinMaxZahyo() const {
    return ::GetMinMaxZahyo(data_);
}

template <class TData, class TRenderer>
void TDosDocument<TData, TRenderer>::GLDrawALL(TGraph2& g, const TRefVars& refVars) const {
    // The renderer lives only for this call and draws the whole drawing onto g.
    TRenderer(data_, {g, data_.Info, refVars}).GLDrawALL();
}

template <class TData, class TRenderer>
const TDrawingInfo& TDosDocument<TData, TRenderer>::DrawingInfo() const {
    return data_.Info;
}

template <class TData, class TRenderer>
bool TDosDocument<TData, TRenderer>::GetPaperRange(double& x1, double& y1, double& x2,
                                                   double& y2) const {
    return PaperRange(data_, x1, y1, x2, y2);
}

template <class TData, class TRenderer>
void TDosDocument<TData, TRenderer>::Accept(TJwDocumentVisitor& visitor) const {
    visitor.Visit(data_);
}

// The formats of the DOS era have no versions.
template <class TData, class TRenderer>
bool TDosDocument<TData, TRenderer>::FileOut(const QString& fn, int /*version*/) {
    return data_.FileOut(fn);
}

// Only these two pairings are compiled, so any other data and renderer pair will not link.
template class TDosDocument<TJwcData, TJwcRenderer>;
template class TDosDocument<TJwkData, TJwkRenderer>;
