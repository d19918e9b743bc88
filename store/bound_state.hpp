// One object that code without a wizard at hand reads and writes (the rules,
// the file reader, the form): the one bound last on this thread and still
// bound, else the thread's spare. Each thread has its own bindings, so the
// batch's worker threads never see each other's.
#pragma once

namespace zv {

template <typename T>
class BoundState {
public:
    static T& get() { return top_ ? *top_->state_ : spare_; }

    // Binds `state` for the life of the binding. Bindings stack: when one
    // ends, in whatever order, the newest that remains is the one in use.
    class Binding {
    public:
        explicit Binding(T& state) : state_(&state), below_(top_) { top_ = this; }
        ~Binding() {
            if (top_ == this) {
                top_ = below_;
                return;
            }
            for (Binding* b = top_; b; b = b->below_)
                if (b->below_ == this) {
                    b->below_ = below_;
                    return;
                }
        }
        Binding(const Binding&) = delete;
        Binding& operator=(const Binding&) = delete;

    private:
        friend class BoundState;
        T* state_;
        Binding* below_;
    };

private:
    static inline thread_local Binding* top_ = nullptr;
    static inline thread_local T spare_{};
};

}  // namespace zv
