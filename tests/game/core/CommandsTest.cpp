/*
 * Runs single actions and groups of them, and checks when each command starts, when it reports its
 * end, and with which result. The fixture takes the commands from the container's factories, keeps
 * each step's completion in `pending`, and collects the reports in `reports`. A test therefore
 * plays the part of the asynchronous work: it calls a stored completion with true or false and
 * looks at what the group does next. No frames or timers are involved, so each effect is visible
 * as soon as the call returns.
 */
#include "engine/di/DiContainer.h"
#include "game/core/ActionCommand.h"
#include "game/core/MacroCommand.h"
#include "game/core/ParallelCommand.h"
#include "game/core/SequenceCommand.h"
#include "game/wiring/CoreInstaller.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace Modules::Core::Platform::Commands;
using testing::ElementsAre;

// Commands from the container's factories, as the loading builds them; each
// step is an action whose completion the test holds and gives when it wants.
class CommandsTest : public testing::Test {
protected:
    CommandsTest()
    {
        container.Install(installer);
        container.Start();
    }

    std::unique_ptr<MacroCommand> Group(MacroCommandType type) { return container.Resolve<MacroCommandsFactory>()->Create(type); }

    // A step named `name` that notes when it starts and keeps its completion for later.
    std::unique_ptr<ActionCommand> Step(const std::string& name)
    {
        // The name is captured by value, because the string passed to Step is often a temporary
        // that is gone when the action runs.
        return container.Resolve<ActionCommand::Factory>()->Create([this, name](std::function<void(bool)> completed) {
            started.push_back(name);
            // Completions are kept by name, so two steps with the same name in one test would
            // overwrite each other.
            pending[name] = std::move(completed);
        });
    }

    // A group of the three steps "a", "b" and "c", watched and started.
    std::unique_ptr<MacroCommand> StartedGroup(MacroCommandType type)
    {
        auto group = Group(type);
        for (const char* name : {"a", "b", "c"})
            group->Add(Step(name));
        // Watching comes before Execute, since a command can finish inside that call and its
        // report would come before the subscription.
        Watch(*group);
        group->Execute();
        return group;
    }

    // Watches a command's reports.
    void Watch(ICommand& command)
    {
        _subscriptions.push_back(command.Completed().Subscribe([this](const ICommand::Completion& completion) { reports.push_back(completion.result); }));
    }

    // Declared before the container and so destroyed after it.
    Quorvane::Core::Installers::CoreInstaller installer;
    Engine::DiContainer container;
    std::vector<std::string> started;
    std::map<std::string, std::function<void(bool)>> pending;
    std::vector<bool> reports;

private:
    // Declared last and so destroyed first, before the `reports` vector that the callbacks write
    // to.
    std::vector<Engine::Rx::Subscription> _subscriptions;
};

TEST_F(CommandsTest, TheFactoryMakesEachKindOfGroupAndNothingForAnUnknownKind)
{
    // The temporary group lives until the end of the full expression, so the cast pointer is still
    // valid when it is compared.
    EXPECT_NE(dynamic_cast<SequenceCommand*>(Group(MacroCommandType::Sequence).get()), nullptr);
    EXPECT_NE(dynamic_cast<ParallelCommand*>(Group(MacroCommandType::Parallel).get()), nullptr);
    // A value outside the enumerators gives a null pointer, not a default kind of group.
    EXPECT_EQ(Group(static_cast<MacroCommandType>(7)), nullptr);
}

TEST_F(CommandsTest, EmptyGroupsSucceedAtOnce)
{
    for (const MacroCommandType type : {MacroCommandType::Sequence, MacroCommandType::Parallel}) {
        // Both rounds share the fixture's list; without this the second would see two reports.
        reports.clear();
        auto group = Group(type);
        Watch(*group);
        group->Execute();
        EXPECT_TRUE(group->IsCompleted());
        EXPECT_THAT(reports, ElementsAre(true));
    }
}

TEST_F(CommandsTest, ASequenceRunsItsCommandsOneAfterAnother)
{
    auto sequence = StartedGroup(MacroCommandType::Sequence);
    EXPECT_THAT(started, ElementsAre("a"));
    pending["a"](true);
    EXPECT_THAT(started, ElementsAre("a", "b"));
    pending["b"](true);
    // Two of three are done and "c" is running, so the sequence is still open.
    EXPECT_FALSE(sequence->IsCompleted());
    pending["c"](true);
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(CommandsTest, ASequenceStopsAtTheFirstFailure)
{
    LogCapture log;
    auto sequence = StartedGroup(MacroCommandType::Sequence);
    pending["a"](true);
    pending["b"](false);
    // "c" was not started and has no entry in `pending`. Calling pending["c"] here would insert an
    // empty function and throw.
    EXPECT_THAT(started, ElementsAre("a", "b"));
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_THAT(reports, ElementsAre(false));
    // The message names the class of the failed command, not the step, and its last sentence tells
    // the kind of group.
    EXPECT_THAT(log.Errors(), ElementsAre("Error on execute command Modules.Core.Platform.Commands.ActionCommand. Sequence command failed."));
}

TEST_F(CommandsTest, AParallelGroupFailsAtOnceAndLetsTheOthersFinishWithoutASecondReport)
{
    LogCapture log;
    auto group = StartedGroup(MacroCommandType::Parallel);
    // All three start inside Execute, before any of them has completed.
    EXPECT_THAT(started, ElementsAre("a", "b", "c"));
    pending["a"](false);
    // The failure is reported while "b" and "c" are still running; the group does not wait for
    // them.
    EXPECT_THAT(reports, ElementsAre(false));
    EXPECT_THAT(log.Errors(), ElementsAre("Error on execute command Modules.Core.Platform.Commands.ActionCommand. Parallel command failed."));
    // The failure stands: the others ending well does not turn it into a success.
    pending["b"](true);
    pending["c"](true);
    EXPECT_THAT(reports, ElementsAre(false));
}

TEST_F(CommandsTest, AParallelGroupSucceedsOnceEveryCommandHasAndToleratesOnesThatEndAtOnce)
{
    auto group = Group(MacroCommandType::Parallel);
    group->Add(Step("slow"));
    // Completes inside the group's own Execute, while "slow" is still pending: one of two done, so
    // the group must not report yet.
    group->Add(container.Resolve<ActionCommand::Factory>()->Create([](std::function<void(bool)> completed) { completed(true); }));
    Watch(*group);
    group->Execute();
    EXPECT_TRUE(reports.empty());
    pending["slow"](true);
    EXPECT_THAT(reports, ElementsAre(true));
}

TEST_F(CommandsTest, ACommandReportsOnceAndAnActionWithoutAProcedureNever)
{
    // The first answer counts. The later false neither changes the result nor makes a second
    // report.
    auto twice = container.Resolve<ActionCommand::Factory>()->Create([](std::function<void(bool)> completed) {
        completed(true);
        completed(false);
    });
    Watch(*twice);
    twice->Execute();
    EXPECT_THAT(reports, ElementsAre(true));

    reports.clear();
    // With no procedure there is nothing to call the completion, so Execute leaves the command
    // unfinished.
    auto idle = container.Resolve<ActionCommand::Factory>()->Create(nullptr);
    Watch(*idle);
    idle->Execute();
    EXPECT_FALSE(idle->IsCompleted());
    EXPECT_TRUE(reports.empty());
}

} // namespace
