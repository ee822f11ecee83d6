/*
 * Turns a briefing template into finished text, and refuses one that gives figures of its own.
 * Fill walks the text from brace to brace, has each placeholder answered by Countdown, TargetList
 * or CountOf, and puts the words into the result, while a second string collects just the writer's
 * own words. StatedNumber searches that second string at the end, so numbers that came from
 * placeholders are not mistaken for written ones. Pass `error` in empty and test it afterwards,
 * because a blank result may just mean a blank text.
 */
#include "scenes/MissionBriefing.h"

#include "scenes/MissionData.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

namespace {

// The position is the value, so the order must stay. Words indexes this list with the count itself
// and the next one with the tens digit; the first two places there are blank because 0 to 19 are
// read from here.
constexpr std::array<const char*, 20> kSmall{"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                                             "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                                             "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> kTens{"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A number written out in the briefing's own words: a digit, or a number word standing alone.
std::optional<std::string> StatedNumber(const std::string& text) {
    std::string word;
    // Tests the word gathered so far and empties it for the next, giving the word back in lower
    // case for the error message to quote. A word that starts with a digit counts, so "90mm" is
    // caught and "mk2" is not.
    const auto check = [&]() -> std::optional<std::string> {
        const std::string w = Lower(word);
        word.clear();
        if (w.empty()) return std::nullopt;
        if (std::isdigit(static_cast<unsigned char>(w[0]))) return w;
        for (const char* n : kSmall)
            if (w == n) return w;
        for (const char* n : kTens)
            if (*n && w == n) return w;
        if (w == "hundred" || w == "dozen" || w == "thousand") return w;
        return std::nullopt;
    };
    // Anything but a letter or digit ends a word: "twenty-one" is caught at "twenty", whereas
    // "someone" is a single word and passes.
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (auto found = check()) return found;
    }
    // Text that ends in a word has no separator after it, so the last word is tested here.
    return check();
}

std::string Capitalised(std::string s) {
    if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string Counted(int count, const std::string& singular, const std::string& plural) {
    // Just one takes the singular; zero takes the plural, as in "zero fighters".
    const std::string noun = count == 1 ? singular : plural;
    return noun.empty() ? MissionBriefing::Words(count) : MissionBriefing::Words(count) + " " + noun;
}

std::string Plural(const std::string& noun) { return noun.empty() ? noun : noun + "s"; }

// "a radar and two missile sites", in the order the kinds first appear.
std::string TargetList(const Mission& m, bool own) {
    // Grouped by the name shown, not by the kind, and in a vector because a map would sort them.
    std::vector<std::pair<std::string, int>> kinds;
    for (const MissionTarget& t : m.targets) {
        if (t.isPlayer != own) continue;
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == t.name; });
        if (it == kinds.end()) kinds.emplace_back(t.name, 1);
        else ++it->second;
    }
    std::string out;
    for (size_t i = 0; i < kinds.size(); ++i) {
        const auto& [name, count] = kinds[i];
        // Three kinds come out as "a tank, two trucks and a radar": a comma before the second,
        // "and" before the last.
        if (i > 0) out += i + 1 == kinds.size() ? " and " : ", ";
        out += count == 1 ? (std::string("aeiou").find(name[0]) != std::string::npos ? "an " : "a ") + name
                          : MissionBriefing::Words(count) + " " + Plural(name);
    }
    return out.empty() ? "nothing" : out;
}

std::string Countdown(int seconds) {
    // Whole minutes only: 60 gives "one minute", while 150 is no multiple of 60 and stays "150
    // seconds".
    if (seconds % 60 == 0) return Counted(seconds / 60, "minute", "minutes");
    return Counted(seconds, "second", "seconds");
}

// The count a placeholder names, or nothing when it names none.
std::optional<int> CountOf(const std::string& name, const Mission& m, std::string& error) {
    // Names arrive from Fill in lower case. An empty answer means one of two things: an unknown
    // name leaves `error` alone, so Fill writes its general message, and a wave the mission lacks
    // sets `error` here, which Fill keeps.
    const auto kindCount = [&](const std::string& kind, bool own) {
        return static_cast<int>(std::count_if(m.targets.begin(), m.targets.end(),
                                              [&](const MissionTarget& t) { return t.kind == kind && t.isPlayer == own; }));
    };
    const auto jetsOf = [&](const char* jet) {
        int n = 0;
        for (const MissionWave& w : m.waves)
            if (w.jet == jet) n += w.count;
        return n;
    };
    if (name == "enemies") return m.enemies;
    if (name == "jets") return m.waveJets();
    if (name == "missilejets") return jetsOf("EnemyMissileJet");
    if (name == "gunjets") return jetsOf("EnemyGunJet");
    if (name == "waves") return static_cast<int>(m.waves.size());
    if (name == "targets") return m.enemyTargets();
    if (name == "own") return m.playerTargets();
    const auto& kinds = MissionData::TargetKinds();
    if (std::find(kinds.begin(), kinds.end(), name) != kinds.end()) return kindCount(name, false);
    if (name.rfind("own.", 0) == 0 && std::find(kinds.begin(), kinds.end(), name.substr(4)) != kinds.end())
        return kindCount(name.substr(4), true);
    // For "wave2.alive" the digits are "2" and the field is "alive"; plain "wave2" asks for the
    // count. Waves are numbered from one here, so this reads m.waves[1].
    if (name.rfind("wave", 0) == 0 && name.size() > 4 && std::isdigit(static_cast<unsigned char>(name[4]))) {
        const size_t dot = name.find('.');
        const std::string digits = name.substr(4, dot == std::string::npos ? std::string::npos : dot - 4);
        const std::string field = dot == std::string::npos ? "count" : name.substr(dot + 1);
        // The limit of three digits keeps stoi within the range of an int.
        if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 3 || (field != "count" && field != "alive"))
            return std::nullopt;
        const size_t index = static_cast<size_t>(std::stoi(digits));
        if (index < 1 || index > m.waves.size()) {
            error = fmt::format("{{{}}} names wave {} but the mission has {} wave{}", name, index, m.waves.size(),
                                m.waves.size() == 1 ? "" : "s");
            return std::nullopt;
        }
        const MissionWave& w = m.waves[index - 1];
        return field == "alive" ? w.alive : w.count;
    }
    return std::nullopt;
}

} // namespace

std::string MissionBriefing::Words(int count) {
    if (count < 0 || count >= 100) return std::to_string(count);
    if (count < 20) return kSmall[static_cast<size_t>(count)];
    // 47 splits into 4 and 7, "forty-seven"; 40 leaves no remainder and is just "forty".
    const std::string tens = kTens[static_cast<size_t>(count / 10)];
    return count % 10 == 0 ? tens : tens + "-" + kSmall[static_cast<size_t>(count % 10)];
}

std::string MissionBriefing::KindName(const std::string& kind) {
    static const std::map<std::string, std::string> names{{"sam", "missile site"}, {"fuel", "fuel depot"}};
    const auto it = names.find(kind);
    return it == names.end() ? kind : it->second;
}

std::string MissionBriefing::Fill(const std::string& text, const Mission& m, std::string& error) {
    std::string out, plain;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find_first_of("{}", at);
        plain += text.substr(at, open == std::string::npos ? std::string::npos : open - at);
        out += text.substr(at, open == std::string::npos ? std::string::npos : open - at);
        if (open == std::string::npos) break;
        const size_t close = text.find('}', open + 1);
        // Three faults meet here: a '}' that comes first, a '{' that is never closed, and a second
        // '{' before the close, as in "{jets {waves}".
        if (text[open] == '}' || close == std::string::npos || text.find('{', open + 1) < close) {
            error = fmt::format("has a '{}' without its '{}'", text[open], text[open] == '{' ? '}' : '{');
            return "";
        }
        const std::string inside = text.substr(open + 1, close - open - 1);
        // The first space parts the name from the noun: "jets enemy fighter" gives the name "jets"
        // and the noun "enemy fighter", whose plural gets an "s" unless a bar supplies one.
        const size_t space = inside.find(' ');
        const std::string written = inside.substr(0, space);
        const std::string name = Lower(written);
        std::string singular = space == std::string::npos ? "" : inside.substr(space + 1), plural = Plural(singular);
        // The plural is cut out first, because shortening `singular` throws away the part after
        // the bar.
        if (const size_t bar = singular.find('|'); bar != std::string::npos) {
            plural = singular.substr(bar + 1);
            singular = singular.substr(0, bar);
        }
        std::string filled;
        if (name == "countdown") {
            filled = Countdown(m.countdown);
        } else if (name == "targetlist" || name == "ownlist") {
            filled = TargetList(m, name == "ownlist");
        } else if (const auto count = CountOf(name, m, error)) {
            filled = Counted(*count, singular, plural);
        } else {
            if (error.empty())
                error = fmt::format("{{{}}} is not a placeholder (enemies, jets, missileJets, gunJets, waves, waveN, waveN.alive, "
                                    "targets, own, a target kind, own.KIND, targetList, ownList, countdown)",
                                    written);
            return "";
        }
        const bool capital = !written.empty() && std::isupper(static_cast<unsigned char>(written[0]));
        out += capital ? Capitalised(filled) : filled;
        // The space stands in for the placeholder, so that the words on either side of it can't
        // join into a new one.
        plain += ' ';
        at = close + 1;
    }
    if (const auto number = StatedNumber(plain)) {
        error = fmt::format("states the number \"{}\" itself; take it from the mission with a placeholder such as {{jets}}, "
                            "{{enemies}} or {{countdown}}",
                            *number);
        return "";
    }
    return out;
}
