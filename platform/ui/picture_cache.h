#pragma once
// Finished pictures kept between runs in the user's cache folder, by the file
// they were drawn from and the size asked for. Drawing a theme's SVG picture
// costs far more at start than reading the finished one back. A kept picture
// counts only for its file as it was (its size and time of last change), so a
// changed theme is drawn anew.

#include <QImage>
#include <QSize>
#include <QString>

// The picture kept for `source` at `size`, as it was drawn; null when none is
// kept, when the source changed since, or when the kept file is not a whole
// picture within `size`.
QImage KeptPicture(const QString& source, const QSize& size);

// Keeps `drawn`, drawn from `source` at `size` (at most 640 pixels a side), for
// later runs. The cache folder is the program's own: a folder, a link or
// anything else in the kept picture's place is replaced. A cache that cannot
// be written keeps nothing, the picture is drawn again at the next start, and
// the first such failure of a run is told on the program's error output (it
// costs time only). Returns why nothing was kept, as the end of a sentence
// about the kept file; empty when it was kept, or is not to be kept.
QString KeepPicture(const QString& source, const QSize& size, const QImage& drawn);

// The folder the pictures are kept in.
QString PictureCacheFolder();
