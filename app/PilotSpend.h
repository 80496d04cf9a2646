#pragma once

namespace ov {

class PilotHands;

// The pilot between plays: from the result screen it opens the customise hub, pulls the gacha
// while it can pay, now and then looks through its weapons and equips one by hand, upgrades the
// slots it can pay for (taps and a hold), fills the slots with the strongest weapons, and goes
// back to launch again. Only what a player sees, only taps.
class PilotSpend {
public:
    // One decision while no play runs; true when it planned a gesture (or is reading a screen).
    bool Think(PilotHands& hands, int frame);
    // A new play began: the next result screen is a new shopping trip.
    void NewPlay();

private:
    bool Tap(PilotHands& hands, const char* screen, const char* button, int frame, int holdFrames = 3);
    bool TapObject(PilotHands& hands, const char* what, void* object, int frame);
    bool ThinkEquipment(PilotHands& hands, int frame);

    bool shopped_ = false;    // this trip is over (back on the result screen)
    bool pulled_ = false;     // the gacha was visited
    bool upgraded_ = false;   // the upgrade screen was visited
    bool strongest_ = false;  // the strongest loadout was asked for on this visit
    bool equipped_ = false;   // the equipment screen was visited (every third trip)
    int equipStep_ = 0;       // where the visit of the equipment screen is
    int trips_ = 0;           // shopping trips so far
    bool looked_ = false;     // the open weapon card (or the odds) was looked at
    bool readRates_ = false;  // the gacha's odds were read (once)
    int taps_ = 0;            // upgrade taps on this visit
    bool held_ = false;       // the last upgrade gesture was a long press
    int pulls_ = 0;           // pulls on this visit
    int wait_ = 0;            // frames to read the screen before the next tap
    int waited_ = 0;          // frames spent waiting for the way into the hub
};

}  // namespace ov
