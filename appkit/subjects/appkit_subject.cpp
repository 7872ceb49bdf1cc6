#include "appkit/subjects/appkit_subject.hpp"

namespace quorbelui::appkit {

AppKitSubjectError AppKitSubjectError::placeholderHoldsComma(const std::string& subject, const std::string& name) {
  return {Case::placeholderHoldsComma,
          "the placeholder name '" + name + "' of subject '" + subject + "' holds a comma, which the stamp cannot carry"};
}

AppKitSubject::AppKitSubject(std::string name, std::optional<ViewportSize> viewport,
                             std::vector<std::string> placeholders, ViewBuilder build)
    : name(std::move(name)), viewport(viewport), build(std::move(build)), placeholders(std::move(placeholders)) {
  for (const std::string& placeholder : this->placeholders)
    if (placeholder.find(',') != std::string::npos)
      throw AppKitSubjectError::placeholderHoldsComma(this->name, placeholder);
}

AppKitSubject AppKitSubject::menu(std::string name, MenuBuilder build) {
  AppKitSubject subject(std::move(name), std::nullopt, {}, [] { return std::make_shared<NSView>(); });
  subject.buildMenu = std::move(build);
  return subject;
}

AppKitSubject AppKitSubject::controller(std::string name, std::optional<ViewportSize> viewport,
                                        std::vector<std::string> placeholders, ControllerBuilder build) {
  return AppKitSubject(std::move(name), viewport, std::move(placeholders),
                       [build = std::move(build)]() -> std::shared_ptr<NSView> { return build()->view(); });
}

}  // namespace quorbelui::appkit
