#pragma once
// Deterministic Swift sources for benchmarks: files of about 3 KB with views,
// wrapped properties, initializers, extensions, enums, comments and
// interpolated strings, and inputs that stress one construct at a time.

#include <cstddef>
#include <string>
#include <vector>

namespace quorbelui::bench {

inline std::string swiftFile(std::size_t index) {
  std::string n = std::to_string(index);
  std::string text = "//\n//  Screen" + n + ".swift\n//  A generated screen of the benchmark package.\n//\n\n";
  text += "import SwiftUI\n\n/// The model behind screen " + n + ".\n";
  text += "@Observable\nfinal class Model" + n + " {\n  var title: String = \"Screen " + n + "\"\n";
  text += "  var items: [Item" + n + "] = []\n  private(set) var isLoading = false\n";
  text += "  init(title: String, items: [Item" + n + "] = []) {\n    self.title = title\n    self.items = items\n  }\n";
  text += "  func load() async throws {\n    isLoading = true\n    defer { isLoading = false }\n";
  text += "    items = try await fetch(\"/items/\\(title)?page=\\(items.count + 1)\")\n  }\n}\n\n";
  text +=
      "enum Item" + n + ": Hashable, Identifiable {\n  case text(String)\n  case image(url: URL, caption: String?)\n";
  text += "  case divider, spacer(height: Double = 8)\n  var id: String { \"\\(self)\" }\n}\n\n";
  text += "struct Screen" + n + "View: View {\n  @State private var selection: Item" + n + "? = nil\n";
  text += "  @Environment(Model" + n + ".self) private var model\n  @Environment(\\.dismiss) var dismiss\n";
  text += "  @Binding var isPresented: Bool\n  let style: Style" + n + "\n  var onClose: (() -> Void)?\n\n";
  text += "  var body: some View {\n    NavigationStack {\n      List(model.items) { item in\n";
  text += "        switch item {\n        case .text(let value): Text(\"Item: \\(value) of \\(model.title)\")\n";
  text += "        case .image(let url, let caption): AsyncImage(url: url).overlay { Text(caption ?? \"\") }\n";
  text += "        default: Divider()\n        }\n      }\n      .navigationTitle(model.title)\n";
  text += "      .toolbar { Button(\"Close\") { onClose?(); isPresented = false } }\n    }\n  }\n}\n\n";
  text += "extension Screen" + n + "View {\n  init(model: Model" + n + ", isPresented: Binding<Bool>) {\n";
  text += "    self._isPresented = isPresented\n    self.style = .plain\n    self.onClose = nil\n  }\n}\n\n";
  text += "/* Styles of the screen:\n   /* plain and grouped */ */\nenum Style" + n + ": String, CaseIterable {\n";
  text += "  case plain = \"plain\", grouped = \"grouped\"\n  static let `default`: Style" + n + " = .plain\n}\n\n";
  text += "#Preview(\"Screen " + n + "\") {\n  Screen" + n + "View(model: Model" + n +
          "(title: \"Preview\"), isPresented: .constant(true))\n}\n";
  return text;
}

inline std::vector<std::string> swiftPackage(std::size_t files) {
  std::vector<std::string> texts;
  texts.reserve(files);
  for (std::size_t i = 0; i < files; ++i) texts.push_back(swiftFile(i));
  return texts;
}

// A text of about `size` bytes made of one construct repeated.
enum class Pathology { nestedBrackets, conditionLines, longString, tinyStructs, unclosedComment };

inline std::string pathologicalText(Pathology pathology, std::size_t size) {
  std::string text;
  text.reserve(size + 64);
  switch (pathology) {
    case Pathology::nestedBrackets:
      text = "let x = ";
      for (std::size_t groups = 0; groups < size / 9; ++groups) text += "f([{(";
      for (std::size_t groups = 0; groups < size / 9; ++groups) text += ")}])";
      break;
    case Pathology::conditionLines:
      while (text.size() < size) text += "#if os(macOS) && DEBUG\nstruct A {}\n#else\n#endif\n";
      break;
    case Pathology::longString:
      text = "let s = \"";
      while (text.size() < size) text += "word \\(x) ";
      text += "\"\n";
      break;
    case Pathology::tinyStructs:
      for (std::size_t i = 0; text.size() < size; ++i) text += "struct S" + std::to_string(i) + " { var a: Int }\n";
      break;
    case Pathology::unclosedComment:
      text = "struct A {}\n/* ";
      while (text.size() < size) text += "never closed struct B { } /* nested ";
      break;
  }
  return text;
}

}  // namespace quorbelui::bench
