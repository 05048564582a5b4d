/*
 * Drives a state machine with states that write each call into a journal held by the agent, so one
 * list shows both which calls were made and their order. States are registered under an enum key,
 * then made current by that key, while a global state runs beside the current one. Keys that are
 * registered twice or not at all must throw.
 */
#include "toolkit/state_machine/state_machine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rotfang {
namespace {

enum class Mood { Calm, Angry };

struct Agent {
    std::vector<std::string> journal;
};

// The journal outlives the states because the agent owns it, so an exit is still on record after
// its state has been replaced. Agent() in these methods is the accessor inherited from State, not
// a new Agent.
class Recording final : public State<Agent, Mood> {
public:
    explicit Recording(std::string name) : _name(std::move(name)) {}
    void Enter() override { Agent().journal.push_back("enter " + _name); }
    void Exit() override { Agent().journal.push_back("exit " + _name); }
    void Update() override { Agent().journal.push_back("update " + _name); }

private:
    std::string _name;
};

TEST(StateMachineTest, StatesEnterExitAndStepGlobalFirst) {
    Agent agent;
    StateMachine<Agent, Mood> machine(agent);
    // Updating with no state set must be harmless and leaves no entry.
    machine.Update();
    machine.RegisterState(Mood::Calm, std::make_shared<Recording>("calm"));
    machine.RegisterState(Mood::Angry, std::make_shared<Recording>("angry"));
    machine.SetGlobalState(std::make_shared<Recording>("global"));

    machine.SetCurrentState(Mood::Calm);
    // Selecting the state that is already current is ignored: the journal holds one "enter calm"
    // and no exit between.
    machine.SetCurrentState(Mood::Calm);
    machine.Update();
    machine.SetCurrentState(Mood::Angry);
    machine.SetGlobalState(std::make_shared<Recording>("global2"));
    // Passing null adds no entry, so the journal ends with "enter global2".
    machine.SetGlobalState(nullptr);

    EXPECT_EQ(agent.journal, (std::vector<std::string>{"enter global", "enter calm", "update global", "update calm",
                                                       "exit calm", "enter angry", "exit global", "enter global2"}));
    EXPECT_EQ(machine.CurrentStateType, Mood::Angry);
    EXPECT_NE(machine.FindStateByBehavior(Mood::Calm), nullptr);
}

TEST(StateMachineTest, ADoubleKeyOrAMissingOneThrows) {
    Agent agent;
    StateMachine<Agent, Mood> machine(agent);
    machine.RegisterState(Mood::Calm, std::make_shared<Recording>("calm"));
    EXPECT_THROW(
        {
            try {
                machine.RegisterState(Mood::Calm, std::make_shared<Recording>("again"));
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Behavior 'Calm' already mapped.");
                // Rethrown so that EXPECT_THROW can check the type after the message has been
                // compared.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(machine.SetCurrentState(Mood::Angry), std::invalid_argument);
}

}  // namespace
}  // namespace rotfang
