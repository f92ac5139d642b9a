#pragma once

#include "common/basic_types.h"

#include <QString>
#include <QVector>

// One layer: state 1 normal, 2 shown in the grey colour (reference only), 3 hidden.
struct TtamsaLayer {
    int sta = 1;
    double sca = 1;
    QString gna; // "[" + group hex digit + "] " + group name
    QString nam; // "(" + layer hex digit + ") " + layer name
};

// One pen: ARGB colour, line width and point radius in millimetres.
struct TtamsaColor {
    Cardinal color = 0;
    double width = 0;
    double ten_r = 0;
};

// One line type: seg pattern entries in millimetres (positive dash, negative gap), amp the
// half-width of a random line's wave, pit the pattern length.
struct TtamsaLtype {
    int seg = 0;
    double amp = 0;
    double pa[32] = {};
    double pit = 0;
};

// The table that tells every drawing routine how to paint: layer states and scales, pen
// colours, widths and point radii, line-type patterns, and the display switches.
//
// Methods taking `jn` use Jw_cad numbers (pens 1..9 and 101..356; line types 1..9, 11..19 and
// 31..62; layers group*16 + layer); the ones ending in "_" take the internal index n.
class TgraAttribute {
public:
    TgraAttribute();
    virtual ~TgraAttribute();
    // Only on purpose: a printed page starts from the window's table and sets its print pens.
    explicit TgraAttribute(const TgraAttribute&) = default;
    TgraAttribute& operator=(const TgraAttribute&) = delete;

    void DataInit();

    void SetDisplayMode(bool m);
    bool GetDisplayMode() const;
    void SetPrintMode(bool m, int sk0, int sk1, int sk2);
    bool GetPrintMode(int& sk0, int& sk1, int& sk2) const;
    void SetBackColor(int n);
    int GetBackColorNo() const;
    Cardinal GetBackColor() const;
    Cardinal GetForeColor() const;
    void SetGrayColor(Cardinal n);
    Cardinal GetGrayColor() const;
    void SetDispHojo(int n);
    int GetDispHojo() const;
    void SetDispKijun(int n);
    int GetDispKijun() const;
    void SetAll1Color(bool f, Cardinal c);
    void SetAll1Color(bool f);
    bool GetAll1ColorState() const;
    Cardinal GetAll1Color() const;

    void SetDefaultLayer();
    void SetDefaultColor();
    void SetDefaultWidth();
    void SetDefaultTenR();
    void SetDefaultLtype();

    void SetAttrLayer(int n, int st, double sc, const QString& glayname, const QString& layname);
    void SetAttrLayer(int n, int st, double sc);
    void SetAttrLayer(int n, int st);
    bool GetAttrLayer(int n, int& st, double& sc, QString& glayname, QString& layname) const;
    int GetAttrLayerState(int n) const;
    double GetAttrLayerScale(int n) const;
    QString GetAttrLayerGName(int n) const;
    QString GetAttrLayerName(int n) const;

    void SetAttrCol(int jn, Cardinal col, double wid, double ten);
    void SetAttrCol(int jn, Cardinal col, double wid);
    void SetAttrCol(int jn, Cardinal col);
    void SetAttrCol(int jn, double wid, double ten);
    void SetAttrCol(int jn, double wid);
    void SetAttrCol_(int n, Cardinal col, double wid, double ten);
    void SetAttrCol_(int n, Cardinal col, double wid);
    void SetAttrCol_(int n, Cardinal col);
    void SetAttrCol_(int n, double wid, double ten);
    void SetAttrCol_(int n, double wid);
    Cardinal GetAttrColcol(int jn) const;
    Cardinal GetAttrColcol_(int n) const;
    double GetAttrColwid(int jn) const;
    double GetAttrColwid_(int n) const;
    double GetAttrColten(int jn) const;
    double GetAttrColten_(int n) const;

    void SetAttrTypseg(int jn, int sn);
    void SetAttrTypamp(int jn, double am);
    void SetAttrTyppat(int jn, const double* pat);
    void SetAttrTyppa1(int jn, int pn, double pa);
    void SetAttrTypPit(int jn);
    int GetAttrTypseg(int jn) const;
    double GetAttrTypamp(int jn) const;
    double GetAttrTyppit(int jn) const;
    int GetAttrTyppat(int jn, double* pat) const;
    double GetAttrTyppa1(int jn, int pn) const;
    void SetAttrTypseg_(int n, int sn);
    void SetAttrTypamp_(int n, double am);
    void SetAttrTyppat_(int n, const double* pat);
    void SetAttrTyppa1_(int n, int pn, double pa);
    void SetAttrTypPit_(int n);
    int GetAttrTypseg_(int n) const;
    double GetAttrTypamp_(int n) const;
    double GetAttrTyppit_(int n) const;
    int GetAttrTyppat_(int n, double* pat) const;
    double GetAttrTyppa1_(int n, int pn) const;
    void SetAttrTypScale(double scale);

    // Internal index of a Jw_cad pen or line-type number, -1 when the number is invalid.
    static int PenIndex(int jn);
    static int LtypeIndex(int jn);

private:
    bool DispMode = false;
    bool PrintMode = false;
    int Sikii0 = -1;
    int Sikii1 = -1;
    int Sikii2 = -1;
    int BkColor = 0;
    Cardinal BackColor = 0xFFFFFFFF;
    Cardinal ForeColor = 0xFF000000;
    Cardinal GrayColor = 0xFF808080;
    bool DispHojo = false;
    bool DispKijun = false;
    bool All1ColorFlag = false;
    Cardinal All1Color = 0xFFFFFFFF;
    QVector<TtamsaLayer> tamsaLay;
    int tamsaLayN = 0;
    QVector<TtamsaColor> tamsaCol;
    int tamsaColN = 0;
    QVector<TtamsaLtype> tamsaTyp;
    int tamsaTypN = 0;
};
