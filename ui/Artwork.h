#pragma once

#include <QIcon>
#include <QPixmap>

namespace tarvo::ui {

// The program's own pictures, drawn in code: its icon, the frame's wallpaper tile and the
// picture of the splash window and the about box.
class Artwork {
  public:
    static QIcon applicationIcon();
    static QPixmap wallpaperTile();
    static QPixmap fanOfCards(const QSize& size);
};

}  // namespace tarvo::ui
