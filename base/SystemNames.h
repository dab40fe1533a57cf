#pragma once

#include <QByteArray>
#include <QString>

// File names as the system has them. On Linux a name is bytes, which need not
// be UTF-8 text, while Qt turns every byte it cannot decode into U+FFFD: a
// name read back that way names another file, or none. Here a byte that does
// not decode is carried in the QString as a lone surrogate, U+DC00 plus the
// byte, which decoded text never holds; so every name the system gives goes
// back to it as the same bytes, and is shown with a replacement mark.
namespace tess {

// The name for bytes the system gave (a command-line argument, a folder's
// entry): the UTF-8 text they hold, each byte outside it a stand-in.
QString NameFromSystem(const QByteArray& bytes);

// The bytes to hand the system for a name: NameFromSystem's inverse, and
// the same as QFile::encodeName for a name that holds no stand-in.
QByteArray SystemName(const QString& name);

// A name as a person reads it: each stand-in byte shown as U+FFFD.
QString ShownName(const QString& name);

} // namespace tess
