#include "tool/commands/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <string>
#include <vector>

#include "travel/entry_limits.h"

namespace tool {

namespace {

// What follows the first ": " of a message, the whole message without one.
std::string after(const std::string& message, const std::string& separator = ": ") {
    std::size_t at = message.find(separator);
    return at == std::string::npos ? message : message.substr(at + separator.size());
}

std::string before(const std::string& message, const std::string& separator) {
    std::size_t at = message.find(separator);
    return at == std::string::npos ? message : message.substr(0, at);
}

std::string commandNames(const CLI::App* app) {
    std::string names;
    for (const CLI::App* sub : app->get_subcommands({})) names += (names.empty() ? "" : ", ") + sub->get_name();
    return names;
}

// The command that lacks its subcommand: the last one given (journal in
// "journal bogus"), the whole command when none was.
const CLI::App* lastCommandGiven(const CLI::App* app) {
    for (;;) {
        std::vector<CLI::App*> given = app->get_subcommands();
        if (given.empty()) return app;
        app = given.back();
    }
}

// "Befehl fehlt (start, verify, show)", or, when a word stands where the
// command belongs, that it is unknown: an option there belongs to no
// command yet.
std::string missingCommand(const CLI::App* app) {
    const CLI::App* command = lastCommandGiven(app);
    std::vector<std::string> words = app->remaining(true);
    if (words.empty() || words.front().empty()) return "Befehl fehlt (" + commandNames(command) + ")";
    if (words.front().front() == '-')
        return "unbekannte Option: " + words.front() + "; Befehl fehlt (" + commandNames(command) + ")";
    return "unbekannter Befehl „" + words.front() + "“ (" + commandNames(command) + ")";
}

std::string inQuotes(const std::string& word) { return "„" + word + "“"; }

// What was given and not taken, in the order given: an unknown option
// first (the word after it was its value), else the words themselves.
std::string extrasMessage(const CLI::App* app, const std::string& message) {
    std::vector<std::string> words = app->remaining(true);
    if (words.empty()) {
        // Only the message has them, in reverse order.
        std::string rest = after(message);
        for (std::size_t at = 0; at <= rest.size();) {
            std::size_t blank = std::min(rest.find(' ', at), rest.size());
            words.insert(words.begin(), rest.substr(at, blank - at));
            at = blank + 1;
        }
    }
    for (const std::string& word : words)
        if (word.size() > 1 && word.front() == '-') return "unbekannte Option: " + word;
    std::string list;
    for (const std::string& word : words) list += (list.empty() ? "" : ", ") + word;
    return (words.size() == 1 ? "unerwartete Angabe: " : "unerwartete Angaben: ") + list;
}

// CLI11's English message, said in German; where its wording is not known
// here the English text is kept in brackets.
std::string germanMessage(const CLI::App* app, const CLI::Error& e) {
    const std::string message = e.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) return extrasMessage(app, message);
    if (dynamic_cast<const CLI::RequiredError*>(&e)) {
        if (message.rfind("A subcommand", 0) == 0) return missingCommand(app);
        if (message.find(" is required") != std::string::npos) return before(message, " is required") + " fehlt";
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e))
        return before(message, ": ") +
               (message.find(" missing") != std::string::npos ? ": Wert fehlt" : ": falsche Zahl von Werten");
    if (dynamic_cast<const CLI::ConversionError*>(&e) && message.rfind("Could not convert: ", 0) == 0)
        return before(after(message), " = ") + ": ungültiger Wert " + after(after(message), " = ");
    // The validators of the companion say it in German already: "--year:
    // ein Jahr von 1980 bis 2030 angeben".
    if (dynamic_cast<const CLI::ValidationError*>(&e)) return message;
    if (dynamic_cast<const CLI::ConversionError*>(&e)) return "ungültiger Wert (" + message + ")";
    if (dynamic_cast<const CLI::ExcludesError*>(&e))
        return before(message, " excludes ") + " und " + after(message, " excludes ") + " schließen einander aus";
    return "falscher Aufruf (" + message + ")";
}

// CLI11's help with German headings; the option groups are named in
// English inside CLI11 (a subcommand's help option is made before it
// takes any default from its parent), so the name is changed on output.
struct GermanFormatter : CLI::Formatter {
    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> opts) const override {
        if (group == "Options") group = "Optionen";
        return CLI::Formatter::make_group(group, isPositional, opts);
    }
};

}  // namespace

CLI::Validator oneOf(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " oder " : ", ") + words[i];
    CLI::Validator validator(
        [words, list](std::string& value) -> std::string {
            for (const std::string& word : words)
                if (value == word) return "";
            return inQuotes(value) + " gibt es nicht; möglich sind " + list;
        },
        "");
    return validator;
}

void useGermanCommandLine(CLI::App& app) {
    auto formatter = std::make_shared<GermanFormatter>();
    formatter->label("Usage", "Aufruf");
    formatter->label("OPTIONS", "OPTIONEN");
    formatter->label("SUBCOMMAND", "BEFEHL");
    formatter->label("SUBCOMMANDS", "BEFEHLE");
    formatter->label("Positionals", "Argumente");
    formatter->label("REQUIRED", "(Pflicht)");
    formatter->label("Needs", "braucht");
    formatter->label("Excludes", "schließt aus");
    app.formatter(formatter);
    app.group("Befehle");
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return "korvane-tool: " + germanMessage(failed, e) + "; Hilfe mit --help\n";
    });
}

CLI::Option* addFormatOption(CLI::App& command, std::string& format, const std::vector<std::string>& formats,
                             const std::string& help) {
    format = formats.front();
    return command.add_option("--format", format, help)->type_name("FORMAT")->check(oneOf(formats))->capture_default_str();
}

void addYearOption(CLI::App& command, std::string& year) {
    command.add_option("--year", year, "Reisejahr (vierstellig); sonst das Reisejahr aus KORVAPAR.DAT")
        ->type_name("JAHR")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                namespace limits = travel::entryLimits;
                bool digits = value.size() == 4 && value.find_first_not_of("0123456789") == std::string::npos;
                if (!digits || std::stoi(value) < limits::firstYear || std::stoi(value) > limits::lastYear)
                    return "ein Jahr von " + std::to_string(limits::firstYear) + " bis " +
                           std::to_string(limits::lastYear) + " angeben";
                return "";
            },
            ""));
}

}  // namespace tool
