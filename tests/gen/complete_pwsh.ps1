# Completes each line of LINES through TabExpansion2, as <Tab> would, with the
# completers that the SCRIPTS register: prints a line per line, the
# milliseconds the Tab took, then the words the candidates stand for, joined
# by tabs. A candidate is read back with
# PowerShell's parser, never run; one that is not a single plain word shows
# as <not a word: ...>.
# Usage: pwsh -NoProfile -NonInteractive -File complete_pwsh.ps1 LINES SCRIPT...
param([string]$Lines, [Parameter(ValueFromRemainingArguments)][string[]]$Scripts)
$ErrorActionPreference = 'Stop'
foreach ($script in $Scripts) { . $script }

function Read-Word([string]$text) {
    $ast = [System.Management.Automation.Language.Parser]::ParseInput('x ' + $text, [ref]$null, [ref]$null)
    $elements = $ast.EndBlock.Statements[0].PipelineElements[0].CommandElements
    if ($elements.Count -eq 2) {
        $element = $elements[1]
        if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) { return $element.Value }
        if ($element -is [System.Management.Automation.Language.CommandParameterAst]) { return $element.Extent.Text }
    }
    return "<not a word: $text>"
}

foreach ($line in [System.IO.File]::ReadAllLines($Lines)) {
    $clock = [System.Diagnostics.Stopwatch]::StartNew()
    $result = TabExpansion2 -inputScript $line -cursorColumn $line.Length
    $took = [int]$clock.Elapsed.TotalMilliseconds
    $words = foreach ($match in $result.CompletionMatches) { Read-Word $match.CompletionText }
    [Console]::Out.WriteLine((@($took) + @($words)) -join "`t")
}
