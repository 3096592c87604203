#pragma once
#include <cstdint>

// The framework's standard commands.
constexpr std::uint16_t cmValid = 0, cmQuit = 1, cmError = 2, cmMenu = 3, cmClose = 4, cmZoom = 5, cmResize = 6,
                        cmNext = 7, cmPrev = 8, cmHelp = 9, cmOK = 10, cmCancel = 11, cmYes = 12, cmNo = 13,
                        cmDefault = 14, cmTile = 25, cmCascade = 26, cmDosShell = 36;
// Broadcasts.
constexpr std::uint16_t cmReceivedFocus = 50, cmReleasedFocus = 51, cmCommandSetChanged = 52,
                        cmScrollBarChanged = 53, cmScrollBarClicked = 54, cmSelectWindowNum = 55,
                        cmListItemSelected = 56,
                        cmRecordHistory = 60, cmGrabDefault = 61, cmReleaseDefault = 62;

// Help contexts.
constexpr std::uint16_t hcNoContext = 0, hcDragging = 1;
