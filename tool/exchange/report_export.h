// The figures of the mileage cost table and of the meal allowance
// statement, computed by the reports' own code from the loaded table, so
// that they equal the printout to the Pfennig.
#pragma once
#include <string>

#include "tool/exchange/export_format.h"

namespace tool {

// Month, kilometres, rate and amount for January to December and the
// year ("Gesamt").
std::string mileageExport(ExportFormat format);
// Days, rate and amount per trip kind and bracket, the section totals and
// the grand total.
std::string mealsExport(ExportFormat format);

}  // namespace tool
