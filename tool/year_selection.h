// Which year file a subcommand works on: the travel year of KORVAPAR.DAT,
// or the one given with --year.
#pragma once
#include <string>

struct ProgramExit;

namespace CLI {
class App;
}

namespace tool {

// The --year option: four digits from 1980 to 2030, the years a travel
// day's date can have.
void addYearOption(CLI::App& command, std::string& year);

// Loads the parameter set from KORVAPAR.DAT and makes year, when given, its
// travel year. Without a parameter file only a job that names its year and
// needs nothing else of the parameters can go on (with the defaults).
void selectTravelYear(const std::string& year, bool needsParameters);

// Fails with an error line when the year file does not exist.
void requireYearFile();

// The travel year in UTF-8, for messages.
std::string travelYearText();

// The year file of the travel year, named by the program's own rule: as
// the file system sees it, and in UTF-8 for messages.
std::string yearFilePath();
std::string yearFileNameText();

// How the program's own file code ended (its runtime error), as the cause
// of an error line.
std::string programErrorText(const ProgramExit& e);

}  // namespace tool
