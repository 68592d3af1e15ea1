/*
 * Turns quotations into levels and writes them with their index as JSON. A quotation is split into
 * words and laid out at several widths; the cheapest layout is kept, some of its letter cells are
 * emptied, some of those locked, and secret letters picked among them. Make does this for a list
 * along a rising curve with one random sequence, so an added or dropped draw changes what follows.
 * MakePlanned aims at a given difficulty figure and seeds afresh from the plan, independent of
 * other levels.
 */
#include "LevelMaker.h"

#include "LevelChecker.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace {

using Word = std::vector<std::string>;
using Rows = std::vector<std::vector<std::string>>;

bool IsMark(char c) { return c == '\'' || c == '!' || c == ',' || c == '.' || c == '?' || c == ';' || c == ':'; }

bool IsLetter(const std::string& cell) { return cell.size() == 1 && cell[0] >= 'A' && cell[0] <= 'Z'; }

// Words of upper-case letters, marks and hyphens, one text per cell.
bool Tokenize(const Quote& quote, std::vector<Word>& words, std::string& error)
{
    Word word;
    // The added space ends the last word, so it is stored by the same branch as the others.
    for (const char c : quote.text + " ") {
        if (c == ' ') {
            if (!word.empty())
                words.push_back(std::move(word));
            // A moved-from vector has no specified content; clearing makes it ready for the next
            // word.
            word.clear();
        } else if (std::isalpha(static_cast<unsigned char>(c))) {
            word.emplace_back(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        } else if (IsMark(c) || c == '-') {
            // Marks and hyphens belong to their word and take a cell each: "Don't" is five cells.
            word.emplace_back(1, c);
        } else {
            error = "line " + std::to_string(quote.line) + ": '" + std::string(1, c) + "' cannot go in a cell";
            return false;
        }
    }
    return true;
}

std::size_t LongestWord(const std::vector<Word>& words)
{
    std::size_t longest = 0;
    for (const Word& word : words)
        longest = std::max(longest, word.size());
    return longest;
}

// Greedy rows of `width` cells, words never split, gaps between words and at row ends.
std::optional<Rows> Layout(const std::vector<Word>& words, int width)
{
    Rows rows;
    std::vector<std::string> row;
    for (const Word& word : words) {
        if (static_cast<int>(word.size()) > width)
            return std::nullopt;
        // The extra cell is the gap before the word. At width 5, TO and BE share a row (2 + 3
        // cells), and OR would need 3 more and starts a new one.
        const int needed = static_cast<int>(word.size()) + (row.empty() ? 0 : 1);
        if (static_cast<int>(row.size()) + needed > width) {
            rows.push_back(std::move(row));
            row.clear();
        }
        if (!row.empty())
            row.emplace_back(" ");
        row.insert(row.end(), word.begin(), word.end());
    }
    if (!row.empty())
        rows.push_back(std::move(row));
    // Fills short rows with spaces so that each row has the full width; the grid can then be one
    // flat list with row k / width and column k % width.
    for (auto& line : rows)
        line.resize(static_cast<std::size_t>(width), " ");
    return rows;
}

std::string JsonText(const std::string& text) { return nlohmann::json(text).dump(); }

std::string JsonTexts(const std::vector<std::string>& texts, int perLine)
{
    if (texts.empty())
        return "[]";
    std::string out = "[";
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Breaks the line before every perLine-th text. Called with the level's width, it makes
        // the file show the grid row by row.
        out += k % static_cast<std::size_t>(perLine) == 0 ? "\n    " : " ";
        out += JsonText(texts[k]);
        if (k + 1 < texts.size())
            out += ",";
    }
    return out + "\n  ]";
}

// Put together by hand to keep this layout; the texts go through JsonText, which quotes and
// escapes them.
std::string LevelFileText(const GlyphicaLevel& level)
{
    return "{\n  \"size\": " + std::to_string(level.size) + ",\n  \"seed\": " + std::to_string(level.seed)
        + ",\n  \"quote\": " + JsonText(level.quote) + ",\n  \"author\": " + JsonText(level.author)
        + ",\n  \"description\": " + JsonText(level.description) + ",\n  \"solution\": "
        + JsonTexts(level.solution, level.size) + ",\n  \"puzzle\": " + JsonTexts(level.puzzle, level.size)
        + ",\n  \"secrets\": " + JsonTexts(level.secrets, 8) + "\n}\n";
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::string& error)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing brings out errors that buffering would hide, such as a full disk. A file that could
    // not be opened ends here too, since its stream is already in a failed state.
    if (!out.flush()) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// The index's entries, one a line.
std::string IndexEntries(const std::vector<GlyphicaLevel>& levels, const std::string& indent)
{
    std::string entries = "[";
    for (std::size_t k = 0; k < levels.size(); ++k)
        entries += std::string(k == 0 ? "" : ",") + "\n" + indent + "{\"id\": " + JsonText(levels[k].name)
            + ", \"variants\": []}";
    // The closing bracket sits two spaces further left than the entries, so the indent must be at
    // least two characters long.
    return entries + "\n" + indent.substr(2) + "]";
}

// One file a level, named after the last part of its name; files of `prefix` no longer
// among them are removed.
bool WriteLevelFiles(const std::vector<GlyphicaLevel>& levels, const std::filesystem::path& folder,
                     const std::string& prefix, std::string& error)
{
    std::filesystem::create_directories(folder);
    std::set<std::string> written;
    for (const GlyphicaLevel& level : levels) {
        const std::string file = std::filesystem::path(level.name).filename().string() + ".json";
        if (!WriteFile(folder / file, LevelFileText(level), error))
            return false;
        written.insert(file);
    }
    // Runs only after each file was written, so a failed write removes nothing. An empty prefix
    // turns the removal off.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (!prefix.empty() && file.rfind(prefix, 0) == 0 && entry.path().extension() == ".json" && !written.count(file))
            std::filesystem::remove(entry.path());
    }
    return true;
}

} // namespace

// Collects the positions of the letters and shuffles them, so taking any number from the front is
// a random choice without repeats.
std::vector<int> LevelMaker::ShuffledLetterCells(const std::vector<std::string>& solution)
{
    std::vector<int> letters;
    for (int k = 0; k < static_cast<int>(solution.size()); ++k)
        if (IsLetter(solution[k]))
            letters.push_back(k);
    for (int k = static_cast<int>(letters.size()) - 1; k > 0; --k)
        std::swap(letters[k], letters[Draw(k + 1)]);
    return letters;
}

int LevelMaker::Draw(int count)
{
    // A drawn 0.5 with a count of 12 gives 6. The clamp holds the result below count even if the
    // float product rounds up; count must be at least 1 for its bounds to be in order.
    const int drawn = static_cast<int>(_random.Next01Exclusive() * static_cast<float>(count));
    return std::clamp(drawn, 0, count - 1);
}

std::string LevelMaker::LevelId(int number)
{
    std::string digits = std::to_string(number);
    // 7 becomes "level_007" and 1000 stays "level_1000". The size test keeps the unsigned
    // subtraction from wrapping around for longer numbers.
    return "level_" + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
}

// HELLO over WORLD, with W, L and D of the second row shown, no locks and no secrets.
// ContentChecker compares the first level of the main path with this one, so after a change here
// the level file has to be written again.
GlyphicaLevel LevelMaker::TutorialLevel()
{
    GlyphicaLevel level(5, 1, "Hello world", "Glyphica",
                        "The first words of many a new program, and of your first puzzle.",
                        {"H", "E", "L", "L", "O", "W", "O", "R", "L", "D"},
                        {"0", "0", "0", "0", "0", "W", "0", "0", "L", "D"}, {});
    level.name = LevelId(1);
    return level;
}

// Level 1 is the tutorial and the quotations follow from level 2. On failure the list holds the
// levels made up to then.
bool LevelMaker::Make(const std::vector<Quote>& quotes, std::vector<GlyphicaLevel>& levels, std::string& error)
{
    // Shorter quotations first, loosely: a little jitter mixes lengths that are close.
    std::vector<std::pair<int, const Quote*>> ordered;
    for (const Quote& quote : quotes) {
        int letters = 0;
        for (const char c : quote.text)
            letters += std::isalpha(static_cast<unsigned char>(c)) ? 1 : 0;
        // The jitter is 0 to 11 letters: 30 letters can land behind 40 (41 against 40), but never
        // behind 42. The pointers refer to the caller's list, which must stay unchanged meanwhile.
        ordered.emplace_back(letters + Draw(12), &quote);
    }
    // Stable, so equal keys keep the order of the list and the same draws give the same levels.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    levels.clear();
    levels.push_back(TutorialLevel());
    const int count = static_cast<int>(ordered.size()) + 1;
    for (const auto& [key, quote] : ordered) {
        GlyphicaLevel level;
        if (!MakeLevel(*quote, static_cast<int>(levels.size()) + 1, count, level, error))
            return false;
        levels.push_back(std::move(level));
    }
    return true;
}

// Makes one level of the curve; number and count both include the tutorial. The quotation must
// hold at least one letter, because at least one cell is emptied.
bool LevelMaker::MakeLevel(const Quote& quote, int number, int count, GlyphicaLevel& level, std::string& error)
{
    std::vector<Word> words;
    if (!Tokenize(quote, words, error))
        return false;
    const std::size_t longest = LongestWord(words);
    // Tested before the widths are tried: each of them is then wide enough for the longest word,
    // so Layout always has a result to use below.
    if (longest > static_cast<std::size_t>(kMaxWidth)) {
        error = "line " + std::to_string(quote.line) + ": a word is longer than " + std::to_string(kMaxWidth) + " cells";
        return false;
    }

    // Progress through the list, 0 for level 2 and 1 for the last level.
    const double progress = count > 2 ? static_cast<double>(number - 2) / (count - 2) : 0.0;
    const double targetWidth = kMinWidth + (kMaxWidth - kMinWidth) * progress;
    Rows best;
    double bestCost = 0;
    for (int width = std::max<int>(kMinWidth, static_cast<int>(longest)); width <= kMaxWidth; ++width) {
        const auto rows = Layout(words, width);
        int padding = 0;
        // Counts the gaps between words as well as the filling at row ends.
        for (const auto& row : *rows)
            padding += static_cast<int>(std::count(row.begin(), row.end(), " "));
        // A width 2 off the target with 4 spaces costs 4 + 1 = 5. Eleven rows add 6, as much as a
        // single row does.
        const int rowCount = static_cast<int>(rows->size());
        // Near the curve's width, little padding, neither one row (trivial clues) nor a tall scroll.
        const double cost = 2.0 * std::abs(width - targetWidth) + 0.25 * padding + (rowCount == 1 ? 6.0 : 0.0)
            + 3.0 * std::max(0, rowCount - 9);
        // Only a lower cost replaces the best, so on a tie the narrower board stays.
        if (best.empty() || cost < bestCost) {
            best = *rows;
            bestCost = cost;
        }
    }
    const int width = static_cast<int>(best.front().size());
    const int rows = static_cast<int>(best.size());

    std::vector<std::string> solution;
    for (const auto& row : best)
        solution.insert(solution.end(), row.begin(), row.end());
    // Gaps, marks and hyphens start shown: an empty gap could take the cursor,
    // and no key types a space.
    std::vector<std::string> puzzle = solution;

    const std::vector<int> letters = ShuffledLetterCells(solution);
    // Rises from 0.35 at level 2 to 0.85 at the last level: of 40 letters, 14 and then 34 start
    // empty.
    const double openShare = 0.35 + 0.5 * progress;
    const int openCount = std::clamp(static_cast<int>(std::lround(openShare * static_cast<double>(letters.size()))), 1,
                                     static_cast<int>(letters.size()));
    for (int k = 0; k < openCount; ++k)
        puzzle[letters[k]] = "0";

    // Needs the emptied cells, since locks only go on those. The number asked for grows by one
    // every 12 levels up to a quarter of the empty cells: 24 levels after the first locked one it
    // is 3, but with 10 empty cells only 2.
    if (number >= kFirstLockedLevel)
        PlaceLocks(number, width, rows, puzzle, std::min(1 + (number - kFirstLockedLevel) / 12, openCount / 4));

    int secretCount = 0;
    // After the first such level, each number that leaves 3 when divided by 4 has a secret. From
    // 100 on every second of these has two: 103 has two, 107 one.
    if (number == kFirstSecretLevel || (number > kFirstSecretLevel && number % 4 == 3))
        secretCount = number >= 100 && number % 8 == 7 ? 2 : 1;
    std::vector<std::string> secrets = PickSecrets(solution, puzzle, secretCount);

    const auto seed = static_cast<std::int32_t>(_random.seed >= 0 ? _random.seed : -_random.seed);
    // The value is dropped, but the draw is part of the sequence: without it the levels after this
    // one would come out differently.
    _random.Next01Exclusive();
    level = GlyphicaLevel(width, seed, quote.text, quote.author, quote.description, std::move(solution),
                          std::move(puzzle), std::move(secrets));
    level.name = LevelId(number);
    return true;
}

// Chooses which letter cells start empty so that their shared letters add up to the plan's target,
// or returns nothing if this grid cannot reach it. The sum may end above the target, as it grows
// by whole cells.
std::optional<std::vector<int>> LevelMaker::CellsToEmpty(const std::vector<std::string>& solution, int width,
                                                         const LevelPlan& plan)
{
    // The solution also serves as the puzzle, because only the clues are of interest here.
    const GlyphicaLevel grid(width, 0, {}, {}, {}, solution, solution, {});
    const std::vector<int> shared = LevelChecker::SharedLetters(grid);
    const std::vector<int> letters = ShuffledLetterCells(solution);
    const auto count = static_cast<double>(letters.size());
    // Rounded inwards, up for the least and down for the most, so that rounding does not push the
    // share past either limit.
    const auto least = static_cast<std::size_t>(std::ceil(kMinEmptyShare * count));
    const auto most = static_cast<std::size_t>(std::floor(kMaxEmptyShare * count));
    std::vector<int> chosen;
    int figure = 0;
    while ((figure < plan.target || chosen.size() < least) && chosen.size() < most) {
        // The size before the push is the index of the next unused letter, so the chosen cells are
        // the front of the shuffled list.
        chosen.push_back(letters[chosen.size()]);
        figure += shared[chosen.back()];
    }
    // Short of the figure with as many cells as may start empty: trade the lightest of
    // them for the heaviest of the others.
    const auto byWeight = [&](int a, int b) { return shared[a] < shared[b]; };
    std::vector<int> others(letters.begin() + static_cast<std::ptrdiff_t>(chosen.size()), letters.end());
    std::stable_sort(chosen.begin(), chosen.end(), byWeight);
    // Sorting the reversed range in rising order leaves the list itself falling, heaviest first.
    std::stable_sort(others.rbegin(), others.rend(), byWeight);
    // Chosen weights 1, 2, 4 against others 6, 3, 1: the first trade adds 5, the second 1, and the
    // third would lose. A target already met skips the loop.
    for (std::size_t k = 0; figure < plan.target && k < chosen.size() && k < others.size(); ++k) {
        // The two lists run in opposite directions, so no later pair could gain either.
        if (shared[others[k]] <= shared[chosen[k]])
            break;
        figure += shared[others[k]] - shared[chosen[k]];
        chosen[k] = others[k];
    }
    // The limit on cells was reached and the heaviest ones are in, so no other choice from this
    // grid would do better.
    if (figure < plan.target)
        return std::nullopt;
    return chosen;
}

// Tries each width with a fresh maker and keeps the cheapest that can reach the plan's figure,
// then adds locks and secrets. The same quotation and plan give the same level, whatever was made
// before.
bool LevelMaker::MakePlanned(const Quote& quote, const LevelPlan& plan, GlyphicaLevel& level, std::string& error)
{
    std::vector<Word> words;
    if (!Tokenize(quote, words, error))
        return false;
    const std::size_t longest = LongestWord(words);

    // The width nearest the plan's with little padding, among those that fit the board
    // and can reach the figure.
    struct Choice {
        std::vector<std::string> solution;
        std::vector<int> empty;
        int width = 0;
        // Kept with its choice so that the locks and secrets go on from this width's own draws,
        // untouched by the widths tried after it.
        LevelMaker maker{0};
        double cost = 0;
    };
    std::optional<Choice> best;
    for (int width = std::max<int>(kMinWidth, static_cast<int>(longest)); width <= kMaxWidth; ++width) {
        const auto rows = Layout(words, width);
        if (!rows || static_cast<int>(rows->size()) > kMaxRows)
            continue;
        Choice choice{{}, {}, width, LevelMaker(plan.seed), 0};
        int padding = 0;
        for (const auto& row : *rows) {
            choice.solution.insert(choice.solution.end(), row.begin(), row.end());
            padding += static_cast<int>(std::count(row.begin(), row.end(), " "));
        }
        auto empty = choice.maker.CellsToEmpty(choice.solution, width, plan);
        if (!empty)
            continue;
        choice.empty = std::move(*empty);
        // Weighed as in MakeLevel, but without a charge for many rows, since boards above kMaxRows
        // were skipped already.
        choice.cost = 2.0 * std::abs(width - plan.preferredWidth) + 0.25 * padding + (rows->size() == 1 ? 6.0 : 0.0);
        if (!best || choice.cost < best->cost)
            best = std::move(choice);
    }
    if (!best) {
        error = "line " + std::to_string(quote.line) + ": too short for " + plan.name + ", whose difficulty figure is "
            + std::to_string(plan.target) + ", on a board of at most " + std::to_string(kMaxRows) + " rows";
        return false;
    }

    const int rows = static_cast<int>(best->solution.size()) / best->width;
    std::vector<std::string> puzzle = best->solution;
    for (const int k : best->empty)
        puzzle[k] = "0";
    const int locks = static_cast<int>(std::lround(plan.lockShare * static_cast<double>(best->empty.size())));
    // A share above zero asks for at least one lock: 0.1 of 4 cells rounds to 0 and is raised to
    // 1.
    best->maker.PlaceLocks(plan.sidesLevel, best->width, rows, puzzle, std::max(locks, plan.lockShare > 0 ? 1 : 0));
    // Reads the solution, so it has to run before the solution is moved into the level.
    std::vector<std::string> secrets = best->maker.PickSecrets(best->solution, puzzle, plan.secrets);
    level = GlyphicaLevel(best->width, static_cast<std::int32_t>(plan.seed), quote.text, quote.author,
                          quote.description, std::move(best->solution), std::move(puzzle), std::move(secrets));
    level.name = plan.name;
    return true;
}

// Replaces the "0" of some empty cells by a sum of side flags. The number only decides how many
// sides a lock may have; lockCount is an upper limit, and fewer are placed when no suitable cells
// are left.
void LevelMaker::PlaceLocks(int number, int width, int rows, std::vector<std::string>& puzzle, int lockCount)
{
    const int cells = width * rows;
    std::vector<int> candidates;
    for (int k = 0; k < cells; ++k)
        if (puzzle[k] == "0")
            candidates.push_back(k);
    for (int k = static_cast<int>(candidates.size()) - 1; k > 0; --k)
        std::swap(candidates[k], candidates[Draw(k + 1)]);

    // A locked cell only waits for empty, unlocked neighbours, and those never get
    // locked themselves, so every lock opens and the tutorial's pointed cell is open.
    std::set<int> needed;
    std::set<int> locked;
    const auto usable = [&](int k) { return puzzle[k] == "0" && !locked.count(k); };
    for (const int k : candidates) {
        if (static_cast<int>(locked.size()) >= lockCount)
            break;
        // This cell opens another one's lock; locking it too could make two cells wait for each
        // other.
        if (needed.count(k))
            continue;
        const int i = k / width;
        const int j = k % width;
        std::vector<std::pair<int, int>> sides; // (flag, neighbour)
        if (i > 0 && usable(k - width))
            sides.emplace_back(1, k - width);
        if (j < width - 1 && usable(k + 1))
            sides.emplace_back(2, k + 1);
        if (i < rows - 1 && usable(k + width))
            sides.emplace_back(4, k + width);
        if (j > 0 && usable(k - 1))
            sides.emplace_back(8, k - 1);
        if (sides.empty())
            continue;
        // Shuffled so that the sides taken from the front below are a random choice.
        for (int s = static_cast<int>(sides.size()) - 1; s > 0; --s)
            std::swap(sides[s], sides[Draw(s + 1)]);
        std::size_t sideCount = 1;
        // Two sides in 4 of 10 draws from 40 on; from 100 on, 2 in 10 raise it to three. The draw
        // comes last in the condition, so it is only made when the rest holds; reordering would
        // shift the draws after it.
        if (number >= 40 && sides.size() >= 2 && Draw(10) < 4)
            sideCount = 2;
        if (number >= 100 && sides.size() >= 3 && Draw(10) < 2)
            sideCount = 3;
        int flags = 0;
        for (std::size_t s = 0; s < sideCount; ++s) {
            flags |= sides[s].first;
            // Reserves the neighbour: it stays unlocked for the rest of the loop.
            needed.insert(sides[s].second);
        }
        locked.insert(k);
        // Above and right give 1 | 2 = 3, stored as "3". No longer being "0", the cell also stops
        // counting as usable for its neighbours.
        puzzle[k] = std::to_string(flags);
    }
}

std::vector<std::string> LevelMaker::PickSecrets(const std::vector<std::string>& solution,
                                                 const std::vector<std::string>& puzzle, int secretCount)
{
    // Letters of cells that start empty, most frequent first: the mask then shows in many clues.
    std::map<std::string, int> counts;
    // Locked cells count too, since their flag text differs from the solution.
    for (std::size_t k = 0; k < solution.size(); ++k)
        if (IsLetter(solution[k]) && puzzle[k] != solution[k])
            ++counts[solution[k]];
    std::vector<std::pair<int, std::string>> byCount;
    // The negative count sorts the most frequent letter first and equal counts by alphabet: E four
    // times, then A and B twice each.
    for (const auto& [letter, n] : counts)
        byCount.emplace_back(-n, letter);
    std::sort(byCount.begin(), byCount.end());

    std::vector<std::string> secrets;
    for (int s = 0; s < secretCount && !byCount.empty(); ++s) {
        // Drawn among the three most frequent letters left. The picked one is then removed, so no
        // letter comes twice, and the list ends short when the letters run out.
        const int pick = Draw(std::min<int>(3, static_cast<int>(byCount.size())));
        secrets.push_back(byCount[pick].second);
        byCount.erase(byCount.begin() + pick);
    }
    return secrets;
}

bool LevelMaker::Write(const std::vector<GlyphicaLevel>& levels, const std::filesystem::path& assets, std::string& error)
{
    std::filesystem::create_directories(assets / "Settings");
    // The index is written only after the level files succeeded, so a failure among them leaves
    // the old index in place.
    return WriteLevelFiles(levels, assets / "Levels", "level_", error)
        && WriteFile(assets / "Settings" / "LevelsData.json",
                     "{\n  \"_levelsList\": {\n    \"levels\": " + IndexEntries(levels, "      ") + "\n  }\n}\n", error);
}

// The members are ready-made JSON text that goes in after the levels as it stands; it must not
// begin with a comma, which is added here.
bool LevelMaker::WritePool(const std::vector<GlyphicaLevel>& levels, const std::filesystem::path& assets,
                           const std::string& folder, const std::string& members, std::string& error)
{
    const std::filesystem::path path = assets / "Levels" / folder;
    const std::string stem = levels.empty() ? std::string() : std::filesystem::path(levels.front().name).filename().string();
    // The prefix is the first level's file name up to its underscore: "daily_001" gives "daily_".
    // Without levels or an underscore, npos + 1 wraps to 0, the prefix is empty and no old file is
    // removed.
    return WriteLevelFiles(levels, path, stem.substr(0, stem.find('_') + 1), error)
        && WriteFile(path / "index.json",
                     "{\n  \"levels\": " + IndexEntries(levels, "    ") + (members.empty() ? "" : ",\n  " + members)
                         + "\n}\n",
                     error);
}
