#include "tool/commands/command_line.h"

#include <CLI/CLI.hpp>

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <set>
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
    if (dynamic_cast<const CLI::RequiresError*>(&e))
        return before(message, " requires ") + " geht nur mit " + after(message, " requires ");
    return "falscher Aufruf (" + message + ")";
}

// The width the help is set for: that of the terminal it is shown in, but
// no wider than the program's screen of 80 columns, which its texts are
// written for; 80 in a file or a pipe.
std::size_t helpWidth() {
    struct winsize size;
    if (isatty(STDOUT_FILENO) && ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return std::min<std::size_t>(size.ws_col, 80);
    return 80;
}

// The words of a text in lines of at most width bytes; a word longer
// than that stands alone. Bytes, not characters, are counted: a line
// with umlauts ends a little early in the terminal, but never late, and
// byte-counting tools (mawk's length, say) see no line too long.
std::vector<std::string> wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t blank = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, blank - at);
        at = blank + 1;
        if (word.empty()) continue;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A text whose lines are paragraphs, each set into the width.
std::string paragraphs(const std::string& text, std::size_t width) {
    std::string out;
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::vector<std::string> lines = wrapped(text.substr(at, end - at), width);
        if (lines.empty()) out += "\n";
        for (const std::string& line : lines) out += line + "\n";
        at = end + 1;
    }
    return out;
}

// "a", "a oder b", "a, b oder c".
std::string wordList(const std::vector<std::string>& words) {
    std::string list;
    for (std::size_t i = 0; i < words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == words.size() ? " oder " : ", ") + words[i];
    return list;
}

// CLI11's help in German and set into the width: the names of options and
// commands on the left, what they do beside them, with the default, what
// an option needs and what it excludes said in words. The option groups
// are named in English inside CLI11 (a subcommand's help option is made
// before it takes any default from its parent), so the name is changed on
// output.
struct GermanFormatter : CLI::Formatter {
    std::size_t width = helpWidth();
    // Where the descriptions begin; in a narrow terminal below the names.
    std::size_t column = width >= 60 ? 22 : 6;

    // The options of the command whose help is made, in its order: the
    // options one needs or excludes are named in it (CLI11 holds them
    // by address).
    mutable std::vector<const CLI::Option*> shownOptions;

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        shownOptions = app->get_options();
        return CLI::Formatter::make_help(app, name, mode);
    }

    std::string namesOf(const std::set<CLI::Option*>& options) const {
        std::vector<std::string> names;
        for (const CLI::Option* shown : shownOptions)
            if (std::find(options.begin(), options.end(), shown) != options.end()) names.push_back(shown->get_name());
        return wordList(names);
    }

    // A name on the left, the text beside it from the column on.
    std::string entry(const std::string& name, const std::string& text) const {
        std::string out = "  " + name;
        std::vector<std::string> lines = wrapped(text, std::max<std::size_t>(width - std::min(width, column), 20));
        if (lines.empty()) return out + "\n";
        out += out.size() + 1 > column ? "\n" + std::string(column, ' ') : std::string(column - out.size(), ' ');
        for (std::size_t i = 0; i < lines.size(); ++i)
            out += (i == 0 ? "" : "\n" + std::string(column, ' ')) + lines[i];
        return out + "\n";
    }

    std::string make_group(std::string group, bool isPositional, std::vector<const CLI::Option*> opts) const override {
        if (group == "Options") group = "Optionen";
        return CLI::Formatter::make_group(group, isPositional, opts);
    }
    std::string make_option(const CLI::Option* opt, bool isPositional) const override {
        return entry(make_option_name(opt, isPositional) + make_option_opts(opt), make_option_desc(opt));
    }
    // The value's name and whether it must be given; how often it may be
    // given and what it needs or excludes is told in the description.
    std::string make_option_opts(const CLI::Option* opt) const override {
        std::string out;
        if (opt->get_type_size() != 0 && !opt->get_type_name().empty()) out += " " + opt->get_type_name();
        if (opt->get_type_size() != 0 && opt->get_required()) out += " " + get_label("REQUIRED");
        return out;
    }
    std::string make_option_desc(const CLI::Option* opt) const override {
        std::string text = opt->get_description();
        if (!opt->get_default_str().empty()) text += "; Vorgabe: " + opt->get_default_str();
        if (!opt->get_needs().empty()) text += "; nur mit " + namesOf(opt->get_needs());
        if (!opt->get_excludes().empty()) text += "; nicht mit " + namesOf(opt->get_excludes());
        return text;
    }
    std::string make_subcommand(const CLI::App* sub) const override {
        return entry(sub->get_display_name(true), sub->get_description());
    }
    std::string make_description(const CLI::App* app) const override {
        return app->get_description().empty() ? "" : paragraphs(app->get_description(), width);
    }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        std::string usage = CLI::Formatter::make_usage(app, name);
        return paragraphs(usage.substr(0, usage.find('\n')), width);
    }
    std::string make_footer(const CLI::App* app) const override {
        return app->get_footer().empty() ? "" : paragraphs(app->get_footer(), width);
    }
};

}  // namespace

CLI::Validator oneOf(const std::vector<std::string>& words) {
    std::string list = wordList(words);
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
    app.formatter(formatter);
    app.group("Befehle");
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return "korvane-tool: " + germanMessage(failed, e) + "; Hilfe mit --help\n";
    });
}

CLI::Validator countFrom(int lowest, int highest) {
    return CLI::Validator(
        [lowest, highest](std::string& value) -> std::string {
            bool digits = !value.empty() && value.size() <= 9 &&
                          value.find_first_not_of("0123456789") == std::string::npos;
            int count = digits ? std::stoi(value) : -1;
            if (count < lowest || count > highest)
                return "eine Anzahl von " + std::to_string(lowest) + " bis " + std::to_string(highest) + " angeben";
            value = std::to_string(count);
            return "";
        },
        "");
}

CLI::Validator fileName() {
    return CLI::Validator([](std::string& value) -> std::string { return value.empty() ? "leerer Dateiname" : ""; },
                          "");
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
