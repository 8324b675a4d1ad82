#pragma once

#include <locale.h>

#include <cstdint>
#include <string>

namespace kalendo {

// The short and long date and time forms of a POSIX locale (LC_TIME). POSIX names no long
// date form, so it is built from the short form's field order with the locale's day and month
// names; the short time form is the locale's time form without seconds.
class LocaleForms {
  public:
    // "" takes the locale from the environment (LC_ALL, LC_TIME, LANG); an unknown name
    // falls back to "C".
    explicit LocaleForms(const char* name);
    ~LocaleForms();
    LocaleForms(const LocaleForms&) = delete;
    LocaleForms& operator=(const LocaleForms&) = delete;

    // The environment's locale, read once.
    static const LocaleForms& system();

    std::string shortDate(std::int64_t day) const;
    std::string longDate(std::int64_t day) const;
    // `time` in hundredths from midnight plus one.
    std::string shortTime(std::int32_t time) const;
    std::string longTime(std::int32_t time) const;

    const std::string& shortDatePattern() const { return shortDate_; }
    const std::string& longDatePattern() const { return longDate_; }
    const std::string& shortTimePattern() const { return shortTime_; }
    const std::string& longTimePattern() const { return longTime_; }

  private:
    std::string format(const std::string& pattern, std::int64_t day, std::int32_t time) const;

    locale_t locale_ = nullptr;
    std::string shortDate_, longDate_, shortTime_, longTime_;
};

}  // namespace kalendo
