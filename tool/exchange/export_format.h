// The output formats of `export`.
#pragma once
#include <string>

#include "tool/exchange/csv_format.h"

namespace tool {

enum class ExportFormat { germanCsv, plainCsv, json };

// "csv-de", "csv" or "json".
ExportFormat exportFormatNamed(const std::string& name);

// The dialect of a CSV format.
inline const CsvDialect& csvDialectOf(ExportFormat format) {
    return format == ExportFormat::germanCsv ? germanCsv : plainCsv;
}

}  // namespace tool
