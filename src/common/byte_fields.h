#pragma once

#include <QByteArray>
#include <QString>

// Fixed-size text fields of the file formats: Shift-JIS (code page 932) and UTF-16LE bytes.

QByteArray StrToSjis(const QString& s);
QString SjisToStr(const QByteArray& bytes);
int SjisLen(const QString& s);
int CStrLen(const QByteArray& bytes);
// Fill field[0..n) with zeros (spaces), then copy the bytes of s that fit; a two-byte character
// is copied only whole. Nothing beyond n bytes is written, nothing at all for n <= 0.
void StrToSjisZ(char* field, const QString& s, int n);
void StrToSjisSp(char* field, const QString& s, int n);
QByteArray StrToWide(const QString& s);
QString WideToStr(const QByteArray& bytes);
void FillBytes(char* field, char v, int n);
