/*
 * Walks a fixed table of conditions from top to bottom and turns the first one that holds into a
 * Notice. Each row pairs a test on the state with the text, visit id and stop flag to hand back,
 * so the order of the rows is the priority between events that fall on the same day. A lookup can
 * also change the state, because a pending notice is used up when its row is picked.
 */
#include "raising/notice_ladder.h"

#include <functional>
#include <vector>

#include "state/game_state.h"

namespace kestrava {
namespace {

struct Row {
    // The state is const here, so testing a row cannot change what the rows below it see.
    std::function<bool(const GameState&, long long month, long long day, long long rank)> holds;
    // Null means the text is built from NoticeText when the row is taken; an empty string is a
    // real text and blanks the notice line.
    const char* text;
    int visitorId;
    bool stops;
};

const std::vector<Row>& ladder() {
    using S = const GameState&;
    using N = long long;
    // Order matters wherever conditions overlap. The LastVisitDay row stands above the pending
    // notice and the visitors, so on that day none of them is reached and a pending notice stays
    // pending. On 7/9 visit 3, if its flags fit, wins over visit 8, which needs only day 9 and a
    // blank Item1. On 5/2 at rank 10 with Item5 blank, visit 44 hides visit 14. Place a new row
    // with such overlaps in mind.
    static const std::vector<Row> rows = {
        {[](S s, N, N, N) { return s.SkillRetreat == 1 && s.SkillRetreatDays > 0; }, "修行中です。", 0, false},
        {[](S s, N, N, N) { return s.SkillRetreat == 1; }, "父親が家にきています。", 38, true},
        {[](S s, N, N, N) { return s.DayCount == s.LastVisitDay; }, "", 0, false},
        {[](S s, N, N, N) { return s.NoticePending == 1; }, nullptr, 0, true},  // text from NoticeText
        {[](S, N m, N d, N) { return m == 6 && d == 30; }, "今日は闘技大会の日です。", 0, true},
        {[](S s, N m, N d, N) { return m == 8 && d == 10 && s.PlaceFlag1.isFalse(); }, "グレースが家にきています。", 1, true},
        {[](S s, N, N d, N) { return d == 20 && s.Money == 0; }, "トムが家にきています。", 2, true},
        {[](S s, N m, N d, N) { return m == 7 && d == 9 && s.PlaceFlag1.isTrue() && s.PlaceFlag3.isFalse(); }, "グレースが家にきています。", 3, true},
        {[](S, N, N d, N) { return d == 23; }, "母親が家にきています。", 4, true},
        {[](S, N m, N d, N) { return m == 3 && d == 10; }, "みんなが家にきています。", 5, true},
        {[](S, N m, N d, N) { return m == 12 && d == 25; }, "サンタが家にきています。", 6, true},
        {[](S, N m, N d, N) { return m == 1 && d == 18; }, "父親が家にきています。", 39, true},
        {[](S, N m, N d, N r) { return m == 10 && d == 7 && r < 12; }, "ジャックが家にきています。", 7, true},
        {[](S s, N, N d, N) { return d == 9 && s.Item1.blank(); }, "マイケルが家にきています。", 8, true},
        {[](S s, N, N d, N r) { return d == 6 && r > 2 && s.Skill2.blank(); }, "ヴィヴィアンが家にきています。", 9, true},
        {[](S s, N, N d, N r) { return d == 6 && r > 3 && s.Skill4.blank(); }, "ヴィヴィアンが家にきています。", 10, true},
        {[](S s, N m, N d, N r) { return m == 11 && d == 28 && r == 8 && s.Item5.blank(); }, "ヴィヴィアンが家にきています。", 42, true},
        {[](S s, N m, N d, N r) { return m == 3 && d == 18 && r == 9 && s.Item5.blank(); }, "ヴィヴィアンが家にきています。", 43, true},
        {[](S s, N m, N d, N r) { return m == 5 && d == 2 && r == 10 && s.Item5.blank(); }, "ヴィヴィアンが家にきています。", 44, true},
        {[](S s, N m, N d, N r) { return m == 8 && d == 14 && r == 11 && s.Item5.blank(); }, "ヴィヴィアンが家にきています。", 45, true},
        {[](S s, N, N d, N) { return d == 13 && s.Item1.blank(); }, "ビルが家にきています。", 11, true},
        {[](S s, N m, N d, N) { return m == 5 && d == 3 && s.PlaceFlag3.isTrue() && s.PlaceFlag5.isFalse(); }, "グレースが家にきています。", 12, true},
        {[](S s, N m, N d, N) { return m == 4 && d == 1 && s.PlaceFlag4.isTrue() && s.PlaceFlag11.isFalse() && s.CarolStage == 1; }, "キャロルが家にきています。", 13, true},
        {[](S s, N m, N d, N r) { return m == 5 && d == 2 && r > 5 && s.ElmStage == 0; }, "男性が家にきています。", 14, true},
        {[](S s, N m, N d, N r) { return m == 3 && d == 30 && r > 6 && s.ElmStage == 1; }, "エルムが家にきています。", 15, true},
        {[](S s, N m, N d, N r) { return m == 4 && d == 11 && r > 6 && s.ElmStage == 2; }, "エルムが家にきています。", 16, true},
        {[](S s, N m, N d, N r) { return m == 7 && d == 29 && r > 6 && s.PlaceFlag10.isFalse(); }, "トムが家にきています。", 18, true},
        {[](S s, N, N, N) { return s.SatanCarolBeaten == 1 && s.FactStage < 3; }, "ファクトが家にきています。", 28, true},
        {[](S s, N, N, N) { return s.FactStage == 3; }, "グレースが家にきています。", 29, true},
        {[](S s, N, N, N) { return s.FactStage == 4; }, "トムが家にきています。", 30, true},
        {[](S s, N, N, N) { return s.FactStage == 5; }, "マイケルが家にきています。", 31, true},
        {[](S s, N, N, N) { return s.FactStage == 6; }, "ヴィヴィアンが家にきています。", 32, true},
        {[](S s, N, N, N) { return s.FactStage == 7; }, "ジャックが家にきています。", 33, true},
        {[](S s, N, N, N) { return s.FactStage == 8; }, "父親が家にきています。", 34, true},
        {[](S s, N, N, N) { return s.FactStage == 9; }, "ファクトが家にきています。", 35, true},
        {[](S s, N, N d, N) { return s.FactStage == 10 && d == 31 && s.KTStage == 2; }, "男性が家にきています。", 40, true},
        {[](S s, N, N d, N) { return s.KTStage == 6 && d == 31; }, "男性が家にきています。", 41, true},
    };
    return rows;
}

}  // namespace

Notice takeNotice(GameState& s) {
    const auto& rows = ladder();
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (!row.holds(s, s.Month, s.DayOfMonth, s.Rank)) continue;
        Notice notice;
        notice.row = static_cast<int>(i) + 1;
        notice.visitorId = row.visitorId;
        notice.stops = row.stops;
        if (row.text) {
            notice.text = row.text;
        } else {
            notice.text = s.NoticeText + "の通知が来ていました。";
            // Left at 1, the flag would let this row win again on the next call. Once it is
            // cleared, a second call on the same day goes on to the rows below and may give a
            // different notice.
            s.NoticePending = 0;
        }
        return notice;
    }
    // No row held: the number is one past the last row, which tells this case from a row with
    // empty text, and the old line stays.
    return Notice{static_cast<int>(rows.size()) + 1, std::nullopt, 0, false};
}

}  // namespace kestrava
