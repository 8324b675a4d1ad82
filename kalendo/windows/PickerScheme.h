#pragma once

#include <cstdint>
#include <string>

#include "SchemeColors.h"
#include "SchemeFile.h"
#include "SchemeRecord.h"
#include "WorkingScheme.h"

namespace kalendo {

// The scheme a picker window works with: the record as the file holds it (or the defaults),
// its working tables and colours; reloaded after the options windows.
class PickerScheme {
  public:
    PickerScheme(std::string path, std::int32_t number);

    void reload();

    const SchemeFile& file() const { return file_; }
    std::int32_t number() const { return number_; }
    const SchemeRecord& record() const { return record_; }
    const WorkingScheme& working() const { return working_; }
    const SchemeColors& colors() const { return colors_; }

    // A tip or caption of the record, or `fallback` when the record leaves it blank.
    QString text(const std::string& field, const char* fallback) const;

  private:
    SchemeFile file_;
    std::int32_t number_;
    SchemeRecord record_;
    WorkingScheme working_;
    SchemeColors colors_;
};

}  // namespace kalendo
