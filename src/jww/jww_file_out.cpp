#include "jww/jww_data.h"
#include "jww/jww_object_writer.h"
#include "jww/jww_writer.h"

#include "common/file_utils.h"

// The whole file is built in memory and replaces FName only once it is complete, so a failed
// write leaves the old file as it was.
bool TJwwData::FileOut(const QString& FName, int Ver) {
    LastError.clear();
    Enthd.jwID = QStringLiteral("JwwData.");
    ByteSink out;
    TJwwWriter writer(*this, out, Ver, LastError);
    writer.WriteHeader();
    TJwwObjectWriter objects(out, Ver, FileOutOpt, LastError, Enthd.jwVer,
                             [this](Cardinal n) { return ChangeBlockNo(n); });
    objects.WriteEntityList(EntitiesOf(std::as_const(*this)));
    objects.WriteBlockDefList(EntBlockDef, EntBlockDefN);
    if (JwwHas(Ver, JwwFeature::EmbeddedImages)) writer.WriteImageSection();
    return LastError.isEmpty() && SaveFileAtomically(FName, out.Data(), LastError);
}
