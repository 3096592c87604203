#pragma once
// The stored lines of one lesson, each a heap string made by NewStr.
#include "framework/base/NewStr.h"
#include "framework/base/TCollection.h"

#include <string>

class TLessonLineCollection : public TCollection<std::string> {
public:
    TLessonLineCollection(int aLimit, int aDelta) : TCollection(aLimit, aDelta) {}
    ~TLessonLineCollection() override { FreeAll(); }

protected:
    void FreeItem(std::unique_ptr<std::string> item) override { DisposeStr(item); }
};
