#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <functional>

namespace tess {

// Decodes a large baseline colour JPEG on two cores: one thread decodes the
// top rows while another reads past them (the entropy decoding of a JPEG
// without restart markers cannot be split) and decodes the rest. Both run
// libjpeg as Qt's own reader does, so the pixels are the reader's. Returns
// false, with `image` untouched, for whatever it leaves to that reader: small
// or progressive pictures, grey or CMYK ones, those with a colour profile,
// and any file the library warns about or refuses, so that a damaged file
// gets exactly the reader's treatment.
//
// At eighths below 8 the picture is decoded at that many eighths of its size
// in each direction (EighthsSize), by libjpeg's scaled inverse DCT: far fewer
// pixels to make and keep for a photo shown much smaller than it is.
bool DecodeJpegInHalves(const QByteArray& bytes, QImage* image, int eighths = 8);

// The same decode for a picture of any size: a large one in halves where a
// second thread can be had, any other on the calling thread. libjpeg alone,
// touching nothing of Qt's image plugins, so that it may run before the
// application exists, on a thread of its own beside the start of the
// application. Its second half starts while the application is still being
// set up, but that is over in a few milliseconds and the halves then have
// both cores to themselves. False, again, for whatever it leaves to Qt's
// reader.
// Given shownBound, it decodes at ShownEighths of the picture's size for
// the bound it returns, asked only for a picture large enough to be
// decoded smaller.
bool DecodeJpegWithoutQt(const QByteArray& bytes, QImage* image,
                         const std::function<QSize()>& shownBound = nullptr);

// The size libjpeg decodes a picture of size to at eighths/8: each side
// rounded up.
QSize EighthsSize(QSize size, int eighths);
// The fewest eighths (1 to 8) at which a picture of size, fitted within
// bound with its shape kept, is still decoded at least as large as it is
// shown; 8 for an empty bound, a picture that fits within it, and one of
// under two megapixels, which decodes whole in a few milliseconds.
int ShownEighths(QSize size, QSize bound);

} // namespace tess
