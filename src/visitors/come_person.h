// ComePerson: the visitor screen. A face and a line of dialogue; talking
// plays the scene (a tip, money, an item, a skill, a story step), ignoring
// sends the visitor away, and ending the talk leads home, back to where the
// player was, into a battle, to skill making or to the ending. VisitorId
// names the scene.
#pragma once

#include <string_view>

#include "ui/screen.h"

namespace kestrava {

struct Visit;
struct VisitEffect;

class ComePerson : public Screen {
public:
    explicit ComePerson(Game& game);
    void opening() override;

    // The 96 × 96 face inside a two-pixel border.
    PictureBox Picture1{*this, "Picture1", {14, 14, 100, 100}};
    Label Label1{*this, "Label1", {128, 16, 432, 128}};
    Button Command1{*this, "Command1", {128, 156, 208, 32}, "話をする"};
    Button Command2{*this, "Command2", {352, 156, 208, 32}, "無視する"};
    // Covers both buttons above; once shown it is the only way on.
    Button Command3{*this, "Command3", {128, 156, 432, 32}, "話を終える"};

    // Learns the skill of the father's retreat (LearnedSkill).
    void Getting2();
    // A visitor battle by its procedure name ("VsJack", "VSElm", "VSFact",
    // "VSCarol1" to "VSCarol3", "VSKT", "VSKT5"): sets both sides up and
    // shows the battle screen.
    void fightVisitorBattle(std::string_view procedure);
    // The combatant setup once the visitor battle has filled side B.
    void Chousei();

private:
    void talk();
    void ignore();
    void endTalk();
    void showEndButton();
    // A home visitor dismissed earlier today (visits away from home never are).
    bool visitorAlreadyGone() const;
    void applyEffect(const VisitEffect& effect);
    void giveItem(const VisitEffect& effect);
    void followScene(const Visit& visit);
    void leaveTo(std::string_view screen);
    void backToTown();
    // Home: the main screen laid out for today, its timer as the settings
    // say, and the visit recorded (after the layout when the notice stays).
    void goHome(bool noticeStays);
};

}  // namespace kestrava
