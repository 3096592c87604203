#pragma once
// The credits as stored: a length byte, then the characters XORed with the
// credit's key byte. Built from data/credits.txt.
extern const unsigned char Credit1Key, Credit2Key, Credit3Key, Credit4Key, Credit5Key, Credit6Key;
extern const char Credit1Stored[], Credit2Stored[], Credit3Stored[], Credit4Stored[], Credit5Stored[],
    Credit6Stored[];
