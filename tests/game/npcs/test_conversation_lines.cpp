// Every conversation in data/text is written for its own speaker and moment: no line of one
// stands in another, save a few short stock replies that any two people may say and the rows
// that are made to repeat another row.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

// Replies too short to belong to anyone.
const std::set<std::string> stock_lines = {
    " ",        "...",          "Ah!",         "Go on.",   "Where?",         "Can you?",
    "I won't.", "And then?",    "Answer me!",  "Who are you?", "I'll remember.", "I'll be careful.",
    "Will I see you again?",
    // Voolts and Eli each say it of the other, and the hero tells Eli so.
    "Don't tell him I said that.",
};

// Rows that say again what another row says: the Reaper's unplayed rows are the Necromancer's,
// the King's Shadow's defeat borrows the Deathblade's words, a second battle cry or closing word
// repeats the first, the remembered lesson is the same from the boy's side, and Kapendice's
// talk for a hero who found the body first is her first meeting and her report joined.
const std::map<std::string, std::set<std::string>> repeats_of = {
    {"boss_conversations: reaper 2", {"boss_conversations: necro 2"}},
    {"boss_conversations: reaper 3", {"boss_conversations: necro 3", "boss_conversations: necro 1"}},
    {"boss_conversations: necro 3", {"boss_conversations: necro 1"}},
    {"boss_conversations: captain 3", {"boss_conversations: captain 1"}},
    {"boss_conversations: deathblade 3", {"boss_conversations: deathblade 2"}},
    {"boss_conversations: kings_shadow 2", {"boss_conversations: deathblade 2"}},
    {"boss_conversations: kings_shadow 3", {"boss_conversations: deathblade 3", "boss_conversations: deathblade 2"}},
    {"npc_conversations: player_memory 0", {"npc_conversations: father_memory 0"}},
    {"npc_conversations: kapendice 2", {"npc_conversations: kapendice 0", "npc_conversations: kapendice 4"}},
    {"npc_conversations: kapendice 5", {"npc_conversations: kapendice 3"}},
};

// A repeating row does not count where a row it repeats holds the line too.
std::set<std::string> owners(std::set<std::string> conversations) {
    for (auto it = conversations.begin(); it != conversations.end();) {
        const auto r = repeats_of.find(*it);
        bool borrowed = false;
        if (r != repeats_of.end())
            for (const std::string& source : r->second) borrowed = borrowed || conversations.count(source) > 0;
        it = borrowed ? conversations.erase(it) : std::next(it);
    }
    return conversations;
}

TEST(conversation_lines, no_two_conversations_share_a_line_but_the_stock_replies) {
    // Where each line stands: "file: speaker phase".
    std::map<std::string, std::set<std::string>> where;
    for (const char* file : {"boss_conversations", "npc_conversations", "unique_conversations"}) {
        std::ifstream in(std::string(REDCAPE_SOURCE_DIR "/data/text/") + file + ".json");
        ASSERT_TRUE(in) << file;
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const nlohmann::json& c : doc.at("conversations")) {
            std::string who;
            for (const char* key : {"boss", "npc", "foe"})
                if (c.contains(key)) who = c.at(key).get<std::string>();
            const std::string conversation = std::string(file) + ": " + who + " " + c.at("phase").dump();
            for (const nlohmann::json& line : c.at("lines")) where[line.at("text").get<std::string>()].insert(conversation);
        }
    }
    ASSERT_GT(where.size(), 1000u) << "the conversations were read";
    for (const auto& [text, held_by] : where) {
        const std::set<std::string> conversations = owners(held_by);
        if (conversations.size() < 2 || stock_lines.count(text)) continue;
        std::string list;
        for (const std::string& c : conversations) list += "\n  " + c;
        ADD_FAILURE() << '"' << text << "\" stands in" << list;
    }
}

// A blank line is a box with nothing in it that still waits for a key: a talk may pause on one,
// but it does not end on one. A whole talk that is one silent beat is a row the game keeps
// for a moment with nothing to say.
TEST(conversation_lines, no_talk_of_words_ends_on_a_blank_line) {
    for (const char* file : {"boss_conversations", "npc_conversations", "unique_conversations"}) {
        std::ifstream in(std::string(REDCAPE_SOURCE_DIR "/data/text/") + file + ".json");
        ASSERT_TRUE(in) << file;
        const nlohmann::json doc = nlohmann::json::parse(in);
        for (const nlohmann::json& c : doc.at("conversations")) {
            const nlohmann::json& lines = c.at("lines");
            if (lines.size() < 2) continue;
            const std::string last = lines.back().at("text").get<std::string>();
            EXPECT_NE(last.find_first_not_of(' '), std::string::npos)
                << file << ": " << c.dump().substr(0, 60) << " ends on a blank line";
        }
    }
}

}  // namespace
