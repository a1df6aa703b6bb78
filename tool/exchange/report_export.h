// The figures of the mileage cost table and of the meal allowance
// statement, computed by the reports' own code from the days and the
// parameters, so that they equal the printout to the Pfennig.
#pragma once
#include <string>

#include "parameters/parameter_set.h"

#include "tool/exchange/export_format.h"
#include "travel/year_file.h"

namespace tool {

// Month, kilometres, rate and amount for January to December and the
// year ("Gesamt").
std::string mileageExport(travel::Days days, const parameters::ParameterSet& parameters, ExportFormat format);
// Days, rate and amount per trip kind and bracket, the section totals and
// the grand total.
std::string mealsExport(travel::Days days, const parameters::ParameterSet& parameters, ExportFormat format);

}  // namespace tool
