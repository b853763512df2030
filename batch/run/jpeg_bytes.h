// A picture as the bytes of a baseline JPEG file, encoded straight from its
// 32-bit pixels: the same bytes as the image writer's at the same quality,
// without its copy of every line into another pixel layout.
#pragma once

#include <QByteArray>
#include <QImage>

namespace modMakeGraphs {

// The JPEG file of `image` at `quality` (0 to 100); false, with nothing in
// `bytes`, when it cannot be encoded (an empty picture).
bool jpegBytes(const QImage& image, int quality, QByteArray& bytes);

}  // namespace modMakeGraphs
