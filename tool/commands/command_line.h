// The command line of korvane-tool in German: the headings of the help
// texts and one German line for a wrong command line.
#pragma once
#include <string>
#include <vector>

namespace CLI {
class App;
class Validator;
class Option;
}  // namespace CLI

namespace tool {

// To be called on the main app before any option or subcommand is added:
// those take the German group names from it.
void useGermanCommandLine(CLI::App& app);

// An option's value must be one of these words; otherwise the error line
// names the value and the words, in German.
CLI::Validator oneOf(const std::vector<std::string>& words);

// An option's value must be a whole number from lowest to highest, in
// decimals; otherwise the error line asks for one, in German. Given to
// the option with transform(), not check(): it writes the number back
// without leading zeros, which CLI11 would read as octal (010 as 8).
CLI::Validator countFrom(int lowest, int highest);

// An option's value names a file: an empty name is refused (the shell
// gives one for an unset variable), not read as standard output or as
// nothing to write.
CLI::Validator fileName();

// The --year option: four digits from 1980 to 2030, the years a travel
// day's date can have.
void addYearOption(CLI::App& command, std::string& year);

// --format FORMAT, one of the formats (the first is the default), read the
// same way by every command that writes more than one.
CLI::Option* addFormatOption(CLI::App& command, std::string& format, const std::vector<std::string>& formats,
                             const std::string& help);

}  // namespace tool
