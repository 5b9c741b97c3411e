/*
 * Builds the list of every sprite sheet to render. The footman and most enemy kinds get an alive
 * sheet per team colour, plus a death sheet when the kind has death rows. Kinds flagged as elite
 * get a second pair per colour, and the daemon gets one fixed pair. Each critter adds one alive
 * row and one death row. Each Sheet holds a render callback that owns a shared_ptr to its KindArt,
 * so the art outlives the loop that made it.
 */
#include "tools/assetgen/units/catalog.h"

#include "tools/assetgen/units/kinds.h"
#include "tools/assetgen/units/palette.h"

#include <algorithm>
#include <memory>

namespace assetgen::units {

// Listing order matters: after the stable sort it still decides the order of sheets that have the
// same weight.
std::vector<KindArt> enemyKinds() {
    return {peonArt(), gruntArt(), ogreArt(), trollAxethrowerArt(), goblinSapperArt(), catapultArt(),
        deathKnightArt(), dragonArt(), skeletonArt(), daemonArt(), raiderArt(), necrolyteArt(), spearmanArt(),
        warlockArt(), fireElementalArt()};
}

namespace {

// Every alive sheet has this many rows, whatever the kind. Critters set their own rows instead.
constexpr int kAliveRows = 9;

void addKindSheets(std::vector<Sheet>& sheets, const std::shared_ptr<const KindArt>& art, const Look& look,
    const std::string& alivePath, const std::string& deathPath) {
    // The lambda captures the shared art and a copy of the Look, so it can render rows after this
    // function and the caller's loop have returned.
    sheets.push_back({alivePath, art->frame, kAliveRows, [art, look](int row) { return art->alive(row, look); }});
    // A kind with deathRows of 0, such as the catapult, gets no death sheet. An empty deathPath
    // also skips it.
    if (art->deathRows > 0 && !deathPath.empty()) {
        const int rows = art->deathRows;
        // rows is captured by value so that death() receives the total row count along with the
        // row index.
        sheets.push_back({deathPath, art->frame, rows, [art, look, rows](int row) { return art->death(row, rows, look); }});
    }
}

} // namespace

std::vector<Sheet> unitSheets() {
    std::vector<Sheet> sheets;
    auto footman = std::make_shared<const KindArt>(footmanArt());
    for (int team = 0; team < kTeamColorCount; ++team) {
        const std::string colour(teamColorName(team));
        addKindSheets(sheets, footman, {team, false}, "units/footman-" + colour + ".png",
            "units/footman-death-" + colour + ".png");
    }
    for (const KindArt& kind : enemyKinds()) {
        auto art = std::make_shared<const KindArt>(kind);
        // The daemon skips the team-colour loop and the elite variant and is drawn once, with team
        // 6 in its Look.
        if (kind.id == "daemon") {
            addKindSheets(sheets, art, {6, false}, "units/daemon.png", "units/daemon-death.png");
            continue;
        }
        for (int team = 0; team < kTeamColorCount; ++team) {
            // Gives "<id>/<colour>.png", which is reused under the enemy and elite, alive and
            // death folders.
            const std::string file = kind.id + "/" + std::string(teamColorName(team)) + ".png";
            addKindSheets(sheets, art, {team, false}, "units/enemy-colors/" + file, "units/enemy-deaths/" + file);
            if (kind.hasElite) {
                addKindSheets(sheets, art, {team, true}, "units/elite-colors/" + file, "units/elite-deaths/" + file);
            }
        }
    }
    for (const KindArt& critter : {sheepArt(), boarArt(), sealArt()}) {
        auto art = std::make_shared<const KindArt>(critter);
        // Critters pass a default Look, so they come out the same for every team.
        sheets.push_back({"critters/" + critter.id + ".png", art->frame, 1, [art](int row) { return art->alive(row, {}); }});
        sheets.push_back(
            {"critters/" + critter.id + "-death.png", art->frame, 1, [art](int row) { return art->death(row, 1, {}); }});
    }
    // Weighs each sheet by frame area times rows so the heaviest come first. For example, a
    // footman alive sheet is 80*80*9 = 57600, while a critter sheet is 64*64*1 = 4096. Ties keep
    // their insertion order.
    std::stable_sort(sheets.begin(), sheets.end(),
        [](const Sheet& a, const Sheet& b) { return a.frame * a.frame * a.rows > b.frame * b.frame * b.rows; });
    return sheets;
}

} // namespace assetgen::units
