#include "WizardOutcome.h"

#include "SilentExitCodes.h"

int SilentExitCode(const CWizardResult& result)
{
    switch (result.m_nOutcome)
    {
    case WizardOutcome::Installed:
        return EXIT_INSTALLED;
    case WizardOutcome::Nowhere:
        return EXIT_NOWHERE;
    case WizardOutcome::Failed:
    case WizardOutcome::Cancelled:
        break;
    }
    return EXIT_FAILED;
}

std::string DescribeOutcome(const CWizardResult& result)
{
    switch (result.m_nOutcome)
    {
    case WizardOutcome::Installed:
        return "installed";
    case WizardOutcome::Nowhere:
        return "nowhere to install";
    case WizardOutcome::Cancelled:
        return "cancelled";
    case WizardOutcome::Failed:
        break;
    }
    return "failed: " + result.m_strText;
}
