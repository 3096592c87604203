// The program's messages as they are written: in the terms of the locale's
// character set, the C library's reasons as UTF-8.
#include "messages/Messages.h"
#include "support/GeneratedLocale.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <string>

namespace {

TEST(Messages, AsciiFallback) {
    EXPECT_EQ(messages::asciiFallback("Teclas: «Mays+F1», ↑ ↓, lección, AÑO ¿sí?"),
              "Teclas: \"Mays+F1\", ^ v, leccion, ANO ?si?");
    EXPECT_EQ(messages::asciiFallback("x€y"), "x?y");
    EXPECT_EQ(messages::asciiFallback("x\xC3"), "x?");  // cut short
}

// Run under a locale and given back: the test program's own stays as it was.
class UnderLocale {
public:
    explicit UnderLocale(const char* name) : saved_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~UnderLocale() { std::setlocale(LC_ALL, saved_.c_str()); }
    bool ok() const { return ok_; }

private:
    std::string saved_;
    bool ok_ = false;
};

TEST(Messages, InTheLocalesCharacterSet) {
    const std::string text = messages::stateNotSaved("«/tmp/á»");
    {
        UnderLocale c("C");
        EXPECT_EQ(messages::inLocale(text), "no se pudo guardar el estado: \"/tmp/a\"");
    }
    UnderLocale utf8("C.UTF-8");
    ASSERT_TRUE(utf8.ok());
    EXPECT_EQ(messages::inLocale(text), text);
}

// The reason in the user's language, as UTF-8 whatever the locale's
// character set, and in code page 437 for a box on the screen.
TEST(Messages, ReasonInTheUsersLanguageAsUtf8) {
    {
        UnderLocale c("C.UTF-8");
        ASSERT_TRUE(c.ok());
        EXPECT_EQ(messages::failedOn("/x/y", ENOENT), "/x/y: No such file or directory");
    }
    for (const char* charset : {"UTF-8", "ISO-8859-1"}) {
        GeneratedLocale spanish("es_ES", charset);
        if (!spanish.ok()) GTEST_SKIP() << "localedef cannot make " << spanish.name();
        ::setenv("LOCPATH", spanish.folder().c_str(), 1);
        ::unsetenv("LANGUAGE");
        {
            UnderLocale es(spanish.name().c_str());
            ASSERT_TRUE(es.ok()) << spanish.name();
            EXPECT_EQ(messages::reason(EPERM), "Operación no permitida") << charset;
            EXPECT_EQ(messages::reasonOnScreen(EPERM), "Operaci\xA2n no permitida") << charset;  // code page 437
            EXPECT_EQ(messages::inLocale("¿sí?"), std::string(charset) == "UTF-8" ? "¿sí?" : "?si?");
        }
        ::unsetenv("LOCPATH");
    }
}

} // namespace
