#pragma once

#include <QString>
#include <vector>

class QWidget;

namespace kalendo {

// The library's message boxes (help keyword, failed writes). While a NoticeSeam lives, boxes
// are recorded instead of shown, so tests never wait on a modal box.
class Notice {
  public:
    struct Shown {
        QString title;
        QString text;
    };
    static void show(QWidget* parent, const QString& title, const QString& text);
};

class NoticeSeam {
  public:
    NoticeSeam();
    ~NoticeSeam();
    NoticeSeam(const NoticeSeam&) = delete;
    NoticeSeam& operator=(const NoticeSeam&) = delete;

    const std::vector<Notice::Shown>& shown() const { return shown_; }

  private:
    friend class Notice;
    std::vector<Notice::Shown> shown_;
};

}  // namespace kalendo
