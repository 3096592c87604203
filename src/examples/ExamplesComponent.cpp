#include "examples/ExamplesComponent.h"

#include "course/CommandTable.h"
#include "examples/ExampleFile.h"
#include "examples/TExampleNameDialog.h"
#include "framework/base/Cp437.h"
#include "framework/base/Cp437Literal.h"
#include "framework/dialogs/TInputLine.h"
#include "framework/program/TDeskTop.h"
#include "framework/program/TProgram.h"
#include "info/MessageBox.h"
#include "lessons/LessonsComponent.h"
#include "lessons/TLessonViewer.h"
#include "lessons/TLessonWindow.h"
#include "lessons/model/Lesson.h"

#include <array>
#include <vector>

using namespace cp437::literals;

namespace {

const std::array kCommands = {
    ComponentCommand{cmSaveExample, "~G~uardar el ejemplo..."_cp, "F2", kbF2},
};

std::uint16_t tell(std::string_view format, std::initializer_list<FormatArg> args, std::uint16_t options) {
    const std::vector<FormatArg> params(args);
    const std::span<const FormatArg> span(params);
    return MessageBox(format, &span, options);
}

std::string trimmed(const std::string& name) {
    const auto first = name.find_first_not_of(' ');
    const auto last = name.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

} // namespace

ExamplesComponent::ExamplesComponent(LessonsComponent& lessons) : Component(Table()), lessons_(lessons) {}

std::span<const ComponentCommand> ExamplesComponent::Table() { return kCommands; }

bool ExamplesComponent::Run(std::uint16_t command) {
    if (command != cmSaveExample) return false;
    SaveExample();
    return true;
}

bool ExamplesComponent::askFileName(std::string& name) {
    auto dialog = Application->ValidView(std::make_unique<TExampleNameDialog>(Desktop->size, name));
    if (!dialog) return false;
    if (Desktop->ExecView(dialog.get()) != cmOK) return false;
    name = dialog->input->data;
    return true;
}

void ExamplesComponent::SaveExample() {
    TLessonWindow* w = lessons_.FrontLesson();
    const LessonEntry* entry = w ? findLesson(w->lesson()) : nullptr;
    if (!entry) {
        MessageBox("\x03" "No hay ninguna lección delante."_cp, nullptr, mfInformation | mfOKButton);
        return;
    }
    const Lesson lesson = Lesson::fromBlock(entry->command, entry->title, entry->text);
    const auto scan = ProgramListing::find(lesson.lines);
    const ProgramListing* program = ExampleFile::find(scan.listings, w->viewer->TopLine());
    if (!program) {
        MessageBox("\x03" "No hay ningún programa completo desde la primera línea de la ventana hasta el final de la lección."_cp,
                   nullptr, mfInformation | mfOKButton);
        return;
    }
    std::string name = program->name + ".pas";
    for (;;) {
        if (!askFileName(name)) return;
        name = trimmed(name);
        if (name.empty()) {
            MessageBox("\x03" "Falta el nombre del fichero."_cp, nullptr, mfError | mfOKButton);
            continue;
        }
        const std::filesystem::path path(cp437::toUtf8(name));
        const ExampleFile::Found found = ExampleFile::at(path);
        if (found == ExampleFile::Found::folder || found == ExampleFile::Found::other) {
            tell(found == ExampleFile::Found::folder ? "\x03" "No se puede guardar «%s»:\r\x03" "es una carpeta."_cp
                                                      : "\x03" "No se puede guardar «%s»:\r\x03" "no es un fichero corriente."_cp,
                 {std::string_view(name)}, mfError | mfOKButton);
            continue;
        }
        if (found == ExampleFile::Found::file &&
            tell("\x03" "«%s» ya existe. ¿Reemplazarlo?"_cp, {std::string_view(name)},
                 mfConfirmation | mfYesButton | mfNoButton) != cmYes)
            continue;
        const std::string why = ExampleFile::write(path, program->text);
        if (!why.empty()) {
            tell("\x03" "No se pudo guardar «%s»:\r\x03%s."_cp, {std::string_view(name), std::string_view(why)}, mfError | mfOKButton);
            continue;
        }
        tell("\x03" "Guardado en «%s»."_cp, {std::string_view(name)}, mfInformation | mfOKButton);
        return;
    }
}
