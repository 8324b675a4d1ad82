#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

#include "ui/DatePicker.h"

namespace tarvo {
class Preferences;
}

namespace tarvo::ui {

// The calendar library bound at start by its exported names: the picker KALENDO and the
// settings it reads (KalendoPath, KalendoType, KalendoScheme, KalendoReturnType) and the field
// it answers in (KalendoReturnField). The program runs without it; pick() then returns "".
class KalendoLibrary : public DatePicker {
  public:
    // The library stays loaded until the process ends: its windows and values live in it.
    KalendoLibrary() = default;
    KalendoLibrary(const KalendoLibrary&) = delete;
    KalendoLibrary& operator=(const KalendoLibrary&) = delete;

    // Where the library is looked for: $TARVO_KALENDO, beside the program, the build tree's
    // kalendo folder, then the system's library path.
    static QStringList candidates(const QString& programFolder);

    // Binds the first candidate that loads and exports every name; false, with errorText(),
    // when none does.
    bool load(const QStringList& candidates);
    const QString& errorText() const { return error_; }
    QString fileName() const { return library_.fileName(); }

    // Start-up step for the library's settings: a blank scheme becomes "1", window style 0
    // becomes 1, a blank path the data folder; then the styles' entries of its KALENDO.INI
    // are emptied.
    void prepare(const Preferences& preferences, const QString& dataFolder);

    QString path() const;
    int type() const;
    QString scheme() const;

    bool available() const override { return picker_ != nullptr; }
    std::string pick(const std::string& fieldText, const std::string& caption,
                     ReturnType returnType, int caret, const QWidget* field) override;
    bool picking() const override { return picking_; }

  private:
    using Picker = const char* (*)(const char*, const char*, const char*, std::int32_t,
                                   std::int32_t, const char*, std::int32_t);

    bool bind();

    QLibrary library_;
    QString error_;
    Picker picker_ = nullptr;
    char* path_ = nullptr;                // KalendoPath[256]
    std::uint8_t* type_ = nullptr;        // KalendoType
    char* scheme_ = nullptr;              // KalendoScheme[21]
    std::uint8_t* returnType_ = nullptr;  // KalendoReturnType
    char* returnField_ = nullptr;         // KalendoReturnField[4001]
    std::int32_t* xPos_ = nullptr;        // klXPos, klYPos: where the window opens (optional)
    std::int32_t* yPos_ = nullptr;
    bool picking_ = false;
};

}  // namespace tarvo::ui
