// The running generator's label, shown by the overlay build's HUD as the job
// thread's current job. Internal to texgen: each generator opens a scope.
#pragma once

// Publishes `label` for the life of the scope (overlay build only), then null.
class GeneratorLabelScope_c {
  public:
    explicit GeneratorLabelScope_c(const char* label);
    ~GeneratorLabelScope_c();
    GeneratorLabelScope_c(const GeneratorLabelScope_c&) = delete;
    GeneratorLabelScope_c& operator=(const GeneratorLabelScope_c&) = delete;

  private:
    bool published;
};
