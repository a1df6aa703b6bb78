// The output formats of `export` and `claim` (which has its text beside
// them), by the names --format takes.
#pragma once
#include <string>

#include "tool/exchange/csv_format.h"

namespace tool {

enum class ExportFormat { germanCsv, plainCsv, json };

// "csv-de", "csv" or "json".
inline ExportFormat exportFormatNamed(const std::string& name) {
    if (name == "json") return ExportFormat::json;
    return name == "csv" ? ExportFormat::plainCsv : ExportFormat::germanCsv;
}

// The dialect of a CSV format.
inline const CsvDialect& csvDialectOf(ExportFormat format) {
    return format == ExportFormat::germanCsv ? germanCsv : plainCsv;
}

}  // namespace tool
